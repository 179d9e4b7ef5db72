/*
 * Checks the body lines at levels 1 to 3 against the example unit. A unit is first turned into
 * figures, then both go to the section and the output is captured. Tests that change a field do so
 * before the figures are computed, so the printed totals follow the change.
 */
#include "report/section.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis/literal.h"
#include "support/captured_output.h"
#include "support/example_unit.h"

namespace qm {
namespace {

// The example unit with its figures, as the report hands it over; the
// file's own total weight, reaction and movement differ from them.
struct Working {
  UnitRecord unit;
  Figures figures;
};

Working working_copy(UnitRecord u) { return {u, compute_figures(u)}; }

std::string body_text(const Working& w, std::int16_t level) {
  return capture_output(
             [&](Streams& s) { print_body_section(w.unit, w.figures, level, s.out, s.memory); })
      .out;
}

// These lines don't depend on the level, so both forms begin with them. The armour points here, 5
// + 10 + 5 + 5 + 6 + 6 = 37, match the ARMOR term of the breakdown.
const std::string kHeadLines =
    "機体　　　　：ジャガーノート[12000Cr]\n"
    "フレーム    ：ＱＭフレーム／ＭＣ\n"
    "エンジン　　：ＥＮ－４００\n"
    "耐久値[装甲]：頭部 20[ 5]  胴部 40[10]  腕部 25[右 5/左 5]  脚部 30[右 6/左 6]\n"
    "\n"_sj.str();

TEST(BodySection, SummaryLineAtLevelOne) {
  EXPECT_EQ(body_text(working_copy(example_unit()), 1),
            kHeadLines + "反応/移動/重：  57 Ｒ   7 Ｍ 200 Ｗ\n\n"_sj.str());
}

TEST(BodySection, BreakdownAtLevelTwo) {
  // The weight fields add up to 197: the computer's 3 is in the total only.
  const std::string breakdown =
      "機体重量　　： 200 [ FRAME:60  ENGIN:40  ARMOR:37  SENSO:5    ]\n"
      "                   [ MOVER:20  ESCAP:10  WEAPO:25  TURBO:0    ]\n"
      "反応性能　　：  57 [ WEIGH:200 ENGIN:400 MCTL :2   MC   :5    ]\n"
      "移動力　　　：   7 [ DEXTA:3   MOVER:3   WEAPO:1    ]\n"
      "\n"_sj.str();
  Working w = working_copy(example_unit());
  EXPECT_EQ(body_text(w, 2), kHeadLines + breakdown);
  EXPECT_EQ(body_text(w, 3), kHeadLines + breakdown);
}

// Movement is 0 here although its printed terms add up to 1 + 3 + 1 = 5: without an engine the
// total is zeroed, but the terms are still shown.
TEST(BodySection, NoEngineShowsZeroReactionAndMovement) {
  UnitRecord u = example_unit();
  u.engine_output = 0;
  std::string text = body_text(working_copy(u), 2);
  EXPECT_NE(text.find("反応性能　　：   0 [ WEIGH:200 ENGIN:0   MCTL :2   MC   :5    ]\n"
                      "移動力　　　：   0 [ DEXTA:1   MOVER:3   WEAPO:1    ]\n"_sj.view()),
            std::string::npos)
      << text;
}

// A width is a minimum: 1200 fills all four columns and leaves no blank before ENGIN, and 1234
// overruns its three.
TEST(BodySection, WideValuesRunOn) {
  UnitRecord u = example_unit();
  u.frame_weight = 1200;
  u.head_durability = 1234;
  std::string text = body_text(working_copy(u), 2);
  EXPECT_NE(text.find("[ FRAME:1200ENGIN:40  "), std::string::npos) << text;
  EXPECT_NE(text.find("頭部1234[ 5]  胴部"_sj.view()), std::string::npos) << text;
}

TEST(BodySection, AbsentNames) {
  UnitRecord u = example_unit();
  u.mech_name = std::nullopt;
  u.frame_name = std::nullopt;
  u.engine_name = std::nullopt;
  std::string text = body_text(working_copy(u), 1);
  // An absent mech name prints as nothing, but absent frame and engine names go through
  // printf_text and show (null).
  EXPECT_EQ(text.substr(0, text.find("耐久値"_sj.view())),
            "機体　　　　：[12000Cr]\n"
            "フレーム    ：(null)\n"
            "エンジン　　：(null)\n"_sj.str());
}

}  // namespace
}  // namespace qm
