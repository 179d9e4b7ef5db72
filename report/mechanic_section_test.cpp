/*
 * Checks the mechanic section's exact bytes by capturing what it writes for a small unit. Each
 * test varies one thing from that unit: the modifier's sign, the funds, or the name. The two lines
 * are told apart by cutting the output at its first line end.
 */
#include "report/section.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "sjis/literal.h"
#include "support/captured_output.h"

namespace qm {
namespace {

std::string mechanic_text(const UnitRecord& u, std::int16_t mctl) {
  // The section reads the modifier from the figures, as given here.
  Figures figures = compute_figures(u);
  // Overrides the computed modifier, so a test can pair any level with any modifier.
  figures.mctl = mctl;
  return capture_output([&](Streams& s) { print_mechanic_section(u, figures, 1, s.out, s.memory); })
      .out;
}

// Price and cash add up to 12000 + 3456 = 15456, the funds expected below.
UnitRecord hanako() {
  UnitRecord u;
  u.mechanic_name = "ハナコ"_sj.str();
  u.mechanic_level = 250;
  u.mech_price = 12000;
  u.cash = 3456;
  return u;
}

TEST(MechanicSection, LabelAndFunds) {
  EXPECT_EQ(mechanic_text(hanako(), 2),
            "メカニック　：ハナコ[Level 250(+2修正)]\n"
            "ＱＭ開発資金：１５４５６Ｃｒ\n\n"_sj.str());
}

TEST(MechanicSection, ModifierSign) {
  struct Case {
    std::int32_t level;
    std::int16_t mctl;
    std::string line;
  };
  // Zero prints no sign, and a negative modifier prints just one. The lowest 32-bit level must
  // come out whole.
  const Case cases[] = {
      {5, 0, "メカニック　：ハナコ[Level 5(0修正)]\n"_sj.str()},
      {-160, -2, "メカニック　：ハナコ[Level -160(-2修正)]\n"_sj.str()},
      {std::numeric_limits<std::int32_t>::min(), -121,
       "メカニック　：ハナコ[Level -2147483648(-121修正)]\n"_sj.str()},
  };
  for (const Case& c : cases) {
    UnitRecord u = hanako();
    u.mechanic_level = c.level;
    std::string text = mechanic_text(u, c.mctl);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.line) << c.level;
  }
}

TEST(MechanicSection, FundsAreSignedAndWrapAt32Bits) {
  struct Case {
    std::int32_t price, cash;
    std::string line;
  };
  const Case cases[] = {
      {100, -500, "ＱＭ開発資金：－４００Ｃｒ\n\n"_sj.str()},
      {0, 0, "ＱＭ開発資金：０Ｃｒ\n\n"_sj.str()},
      {std::numeric_limits<std::int32_t>::max(), 1,
       "ＱＭ開発資金：－２１４７４８３６４８Ｃｒ\n\n"_sj.str()},
  };
  for (const Case& c : cases) {
    UnitRecord u = hanako();
    u.mech_price = c.price;
    u.cash = c.cash;
    std::string text = mechanic_text(u, 2);
    // What follows the first line end is the funds line with the empty line after it.
    EXPECT_EQ(text.substr(text.find('\n') + 1), c.line) << c.price << " " << c.cash;
  }
}

TEST(MechanicSection, NameFitsBesideTheLabelUpTo41Bytes) {
  // The label Level 250(+2修正) is 17 bytes, leaving 41 for the name.
  UnitRecord u = hanako();
  std::string fits = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ"_sj.str() + "x";  // 41 bytes
  u.mechanic_name = fits;
  // 14 bytes of heading, 41 of name, then 19 for the label in its brackets.
  EXPECT_EQ(mechanic_text(u, 2).substr(0, 14 + 41 + 19),
            "メカニック　："_sj.str() + fits + "[Level 250(+2修正)]"_sj.str());
  u.mechanic_name = fits + "y";  // one byte more: half width
  // In half width the 20 letters take one byte each, so with "xy" the name shrinks from 42 bytes
  // to 22.
  EXPECT_EQ(mechanic_text(u, 2).substr(0, 14 + 22 + 19),
            "メカニック　：ABCDEFGHIJKLMNOPQRSTxy[Level 250(+2修正)]"_sj.str());
}

TEST(MechanicSection, AbsentNamePrintsNothing) {
  UnitRecord u = hanako();
  // An absent name counts as an empty one; the label and the funds still print.
  u.mechanic_name = std::nullopt;
  EXPECT_EQ(mechanic_text(u, 2),
            "メカニック　：[Level 250(+2修正)]\n"
            "ＱＭ開発資金：１５４５６Ｃｒ\n\n"_sj.str());
}

}  // namespace
}  // namespace qm
