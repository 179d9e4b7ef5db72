/*
 * Prints the pilot section by itself, without print_report, and compares the captured text
 * exactly. Each test starts from the same sample record, changes a few members and passes a level
 * straight through, so no clamping to 2 happens first.
 */
#include "report/section.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis/format.h"
#include "sjis/literal.h"
#include "support/captured_output.h"

namespace qm {
namespace {

UnitRecord taro() {
  UnitRecord u;
  u.pilot_name = "タロウ"_sj.str();
  u.pilot_age = 25;
  u.pilot_gender = "男"_sj.str();
  u.battles = 10;
  u.wins = 5;
  u.kills = 3;
  return u;
}

std::string pilot_text(const UnitRecord& u, std::int16_t level) {
  return capture_output([&](Streams& s) {
           print_pilot_section(u, compute_figures(u), level, s.out, s.memory);
         })
      .out;
}

// Stops before the section's closing blank line, so a test can append the rates line or just that
// last line feed.
const std::string kTaroLines =
    "ドーラー　　：タロウ／２５歳、男\n"
    "戦績　　　　：   10戦    5勝    3体破壊\n"_sj.str();

TEST(PilotSection, RatesLineOnlyAtLevelTwo) {
  EXPECT_EQ(pilot_text(taro(), 1), kTaroLines + "\n");
  EXPECT_EQ(pilot_text(taro(), 2), kTaroLines + "勝率／破壊率： 50.0％ 60.0％\n\n"_sj.str());
  EXPECT_EQ(pilot_text(taro(), 3), pilot_text(taro(), 2));
}

// Wins are divided by battles but kills by wins: 10, 2, 5 gives 20.0 and 250.0. Zero wins drops
// the line even at level 2, while negative wins keep it.
TEST(PilotSection, Rates) {
  struct Case {
    std::int16_t battles, wins, kills;
    std::string rates;  // the line after the label, or "" for none
  };
  const Case cases[] = {
      {10, 5, 0, " 50.0％  0.0％"_sj.str()},
      {10, 2, 5, " 20.0％250.0％"_sj.str()},  // kills per win
      {3, 2, 0, " 66.7％  0.0％"_sj.str()},
      {10, 0, 4, ""},
      {0, 3, 3, "  inf％100.0％"_sj.str()},  // wins but no battles
      {0, 1, 1, "  inf％100.0％"_sj.str()},
      {0, -3, 3, " -inf％-100.0％"_sj.str()},
      {0, -1, 1, " -inf％-100.0％"_sj.str()},
  };
  for (const Case& c : cases) {
    UnitRecord u = taro();
    u.battles = c.battles;
    u.wins = c.wins;
    u.kills = c.kills;
    std::string expected = format(
        "ドーラー　　：タロウ／２５歳、男\n"
        "戦績　　　　：%5d戦%5d勝%5d体破壊\n"_sj.c_str(),
        c.battles, c.wins, c.kills);
    if (!c.rates.empty()) expected += "勝率／破壊率："_sj.str() + c.rates + "\n";
    EXPECT_EQ(pilot_text(u, 2), expected + "\n") << c.battles << " " << c.wins;
  }
}

// An absent name and an empty one print alike, with no record, rates or blank line after.
TEST(PilotSection, NoPilotIsOneLine) {
  UnitRecord u = taro();
  u.pilot_name = std::nullopt;
  EXPECT_EQ(pilot_text(u, 2), "ドーラー　　：不在\n"_sj.str());
  u.pilot_name = "";
  EXPECT_EQ(pilot_text(u, 1), "ドーラー　　：不在\n"_sj.str());
}

// The six characters of -12345 overrun the five-column field and are not cut.
TEST(PilotSection, NegativeAgeAbsentGenderAndWideNumbers) {
  UnitRecord u = taro();
  u.pilot_age = -5;
  u.pilot_gender = std::nullopt;
  u.battles = -12345;
  EXPECT_EQ(pilot_text(u, 1),
            "ドーラー　　：タロウ／－５歳、(null)\n"
            "戦績　　　　：-12345戦    5勝    3体破壊\n\n"_sj.str());
}

}  // namespace
}  // namespace qm
