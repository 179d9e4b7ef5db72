/*
 * Compares the printed action lines as whole strings and the totals behind them as numbers. The
 * printing tests start from one sample unit, run it through compute_action_totals and then the
 * section, and read back the captured output. The last two tests call compute_action_totals
 * directly, for rounding and overflow.
 */
#include "report/section.h"

#include <gtest/gtest.h>

#include <string>

#include "report/action_totals.h"
#include "sjis/literal.h"
#include "support/captured_output.h"

namespace qm {
namespace {

// The worked example: hit total 10 + 12 + 6 + 5 + 3 + 4 = 40.
UnitRecord fighter() {
  UnitRecord u;
  u.reaction = 50;
  u.pilot_hit = 10;
  u.computer_level = 2;
  u.md_attack = 5;
  u.mover_hit = 3;
  u.sensor_attack = 4;
  // Evasion total: 7 + 12 + 6 + 1 + 2 + 3 + 4 = 35, with the same DEX and COM as the hit total.
  u.pilot_evade = 7;
  u.md_defense = 1;
  u.mover_evade = 2;
  u.sensor_defense = 3;
  u.frame_evade = 4;
  // Escape takes neither DEX nor COM: 6 + 15 = 21.
  u.pilot_escape = 6;
  u.escape_pod_bonus = 15;
  u.plan_defensive_move = 50;
  u.plan_offensive_move = 30;
  u.plan_static_attack = 5;
  return u;
}

std::string action_text(const UnitRecord& u, std::int16_t level) {
  // The section reads the totals of the reaction the unit holds.
  Figures figures;
  // Must come before the section runs, which reads the totals from figures and does not compute
  // them.
  figures.action = compute_action_totals(u, u.reaction);
  return capture_output(
             [&](Streams& s) { print_action_section(u, figures, level, s.out, s.memory); })
      .out;
}

const std::string kPlanLine =
    "基本行動計画：防御移動[50%] 攻撃移動[30%] 静止攻撃[ 5%]\n\n"_sj.str();

TEST(ActionSection, DetailedForm) {
  const std::string expected =
      "総合命中修正：  40 [ PILOT:10 DEX:12 COM:6  MD:5  MOVER:3  SEN:4         ]\n"
      "総合回避修正：  35 [ PILOT:7  DEX:12 COM:6  MD:1  MOVER:2  SEN:3  FRM:4  ]\n"
      "総合脱出修正：  21 [ PILOT:6  ESC:15  ]\n"_sj.str() +
      kPlanLine;
  EXPECT_EQ(action_text(fighter(), 2), expected);
  EXPECT_EQ(action_text(fighter(), 3), expected);
}

TEST(ActionSection, CompactFormShowsTheSameTotals) {
  EXPECT_EQ(action_text(fighter(), 1),
            "行動修正　　： 40ＡＴ 35ＤＦ 21ＥＳＣ\n"_sj.str() + kPlanLine);
}

// Hit is 10000 - 1 + 6 - 100 + 3 + 4 = 9912. Field widths are minimums, so 10000 and -100 run
// straight into the next caption instead of being cut.
TEST(ActionSection, NegativeReactionAndWideValues) {
  UnitRecord u = fighter();
  u.reaction = -7;  // DEX -1, not -2
  u.pilot_hit = 10000;
  u.md_attack = -100;
  std::string text = action_text(u, 2);
  EXPECT_EQ(
      text.substr(0, text.find('\n') + 1),
      "総合命中修正：9912 [ PILOT:10000DEX:-1 COM:6  MD:-100MOVER:3  SEN:4         ]\n"_sj.str());
}

TEST(ActionTotals, DexTruncatesTowardZero) {
  struct Case {
    std::int16_t reaction, dex;
  };
  const Case cases[] = {{-7, -1}, {-4, -1}, {-3, 0}, {7, 1}, {57, 14}};
  for (const Case& c : cases) {
    UnitRecord u;
    u.reaction = c.reaction;
    ActionTotals t = compute_action_totals(u, u.reaction);
    EXPECT_EQ(t.dex, c.dex) << c.reaction;
    // The unit's other terms are 0, so both totals are DEX alone.
    EXPECT_EQ(t.hit, c.dex);
    EXPECT_EQ(t.evasion, c.dex);
  }
}

TEST(ActionTotals, SumsKeep16Bits) {
  UnitRecord u;
  u.pilot_hit = 32767;
  u.md_attack = 32767;
  u.mover_hit = 2;
  u.computer_level = 20000;  // COM 60000 keeps -5536
  // 32767 + 32767 + 2 is 65536, which the low 16 bits drop, leaving COM alone.
  ActionTotals t = compute_action_totals(u, u.reaction);
  EXPECT_EQ(t.com, -5536);
  EXPECT_EQ(t.hit, -5536);  // 60000 again
}

}  // namespace
}  // namespace qm
