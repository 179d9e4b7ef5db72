/*
 * Checks the figures mostly through compute_figures, with a table of rules and edge cases. A row
 * holds a function that builds a unit, a member pointer naming the figure to read, and the
 * expected value; the loop builds the unit, computes the figures and compares that one member. The
 * last two tests call the derived-value functions directly.
 */
#include "report/derived_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "report/figures.h"
#include "sjis/literal.h"
#include "support/example_unit.h"

namespace qm {
namespace {

// A machine with nothing that adds to its weight or reaction.
UnitRecord bare_unit() {
  UnitRecord u;
  // An output of 0 would make reaction and movement 0, as the no-engine rows show. With no weight
  // the reaction is 100, the base for the rows that add to it.
  u.engine_output = 100;
  return u;
}

// A machine whose only weight is its frame.
UnitRecord weighing(std::int16_t weight, std::int16_t engine_output) {
  UnitRecord u;
  // Reaction loses 100 times the weight over the output: 150 on 400 is 37.5, cut to 37, so 63 is
  // expected.
  u.frame_weight = weight;
  u.engine_output = engine_output;
  return u;
}

TEST(DerivedValues, Table) {
  struct Case {
    const char* what;
    std::function<UnitRecord()> unit;
    std::int16_t Figures::*value;
    std::int16_t expected;
  };
  // The root is taken twice, each time cut to a whole number: 159 gives 15, 3, 1 and 160 gives 16,
  // 4, 2, which is why rows sit on both sides of such steps.
  auto mechanic = [](std::int32_t level) {
    // The copy in the capture matters: the returned function runs in the loop below, after the
    // parameter is gone.
    return [level] {
      UnitRecord u = bare_unit();
      u.mechanic_level = level;
      return u;
    };
  };
  auto frame = [](Text name) {
    return [name] {
      UnitRecord u = bare_unit();
      u.frame_name = name;
      return u;
    };
  };
  // The search stops at the first L, so ＬＯＮＧ－Ｌ２ leaves ＯＮＧ－Ｌ２, which has no leading number and
  // gives 0. 4294967297 wraps to 1 in 32 bits and so gives 10.
  auto md = [](Text name) {
    return [name] {
      UnitRecord u = bare_unit();
      u.md_name = name;
      return u;
    };
  };
  using D = Figures;
  // The example's reaction is 100 - 50 + 2 + 5 = 57, where 50 is the penalty of weight 200 on
  // output 400. Its movement is 57 / 20, cut to 2, plus 1, the thruster's 3 and one thrust mark:
  // 7.
  const Case cases[] = {
      {"level 9", mechanic(9), &D::mctl, 0},
      {"level 10", mechanic(10), &D::mctl, 1},
      {"level 159", mechanic(159), &D::mctl, 1},
      {"level 160", mechanic(160), &D::mctl, 2},
      {"level 809", mechanic(809), &D::mctl, 2},
      {"level 810", mechanic(810), &D::mctl, 3},
      {"level 2560", mechanic(2560), &D::mctl, 4},
      {"level 0", mechanic(0), &D::mctl, 0},
      {"level -160", mechanic(-160), &D::mctl, -2},
      {"level -10", mechanic(-10), &D::mctl, -1},
      {"level -9", mechanic(-9), &D::mctl, 0},
      {"largest level", mechanic(std::numeric_limits<std::int32_t>::max()), &D::mctl, 121},
      {"most negative level", mechanic(std::numeric_limits<std::int32_t>::min()), &D::mctl, -121},

      {"example weight", example_unit, &D::total_weight, 200},
      {"example mc", example_unit, &D::mc_bonus, 5},
      {"example reaction", example_unit, &D::reaction, 57},
      {"example thrust", example_unit, &D::thrust_count, 1},
      {"example movement", example_unit, &D::movement, 7},
      {"example md level", example_unit, &D::md_level_bonus, 30},

      {"heavy reaction", [] { return weighing(300, 100); }, &D::reaction, -200},
      {"heavy movement", [] { return weighing(300, 100); }, &D::movement, -9},
      {"37.5 truncates", [] { return weighing(150, 400); }, &D::reaction, 100 - 37},
      {"-37.5 truncates toward zero", [] { return weighing(-150, 400); }, &D::reaction, 100 + 37},
      {"penalty beyond 16 bits wraps in the sum", [] { return weighing(30000, 1); }, &D::reaction,
       static_cast<std::int16_t>(100 - 3000000 + 46 * 65536)},
      {"no engine: reaction",
       [] {
         UnitRecord u = example_unit();
         u.engine_output = 0;
         return u;
       },
       &D::reaction, 0},
      {"no engine: movement",
       [] {
         // The thruster's and weapons' terms don't bring movement above 0 without an engine.
         UnitRecord u = example_unit();
         u.engine_output = 0;
         return u;
       },
       &D::movement, 0},
      {"no engine: weight still counts",
       [] {
         UnitRecord u = example_unit();
         u.engine_output = 0;
         return u;
       },
       &D::total_weight, 200},
      {"weight wraps at 16 bits",
       [] {
         // Each weight fits in 16 bits; only their sum of 60000 wraps, to -5536.
         UnitRecord u = weighing(30000, 0);
         u.engine_weight = 30000;
         return u;
       },
       &D::total_weight, static_cast<std::int16_t>(60000 - 65536)},
      {"armour points times unit weight",
       [] {
         UnitRecord u;
         u.armor_head = 300;
         u.armor_left_leg = 100;
         u.armor_unit_weight = 200;  // 80000 keeps 14464
         return u;
       },
       &D::total_weight, static_cast<std::int16_t>(80000 - 65536)},
      {"melee weighs nothing",
       [] {
         UnitRecord u;
         // Slot 5 is the last of the six weapon slots; the 100s in the melee slots after it must
         // not count.
         u.slots[5].weight = 7;
         u.slots[6].weight = 100;
         u.slots[9].weight = 100;
         return u;
       },
       &D::total_weight, 7},

      {"full-width /MC", frame("ＸＹ／ＭＣ"_sj.str()), &D::mc_bonus, 5},
      {"half-width /MC", frame("XY/MC"), &D::mc_bonus, 0},
      {"absent frame", frame(std::nullopt), &D::mc_bonus, 0},
      {"MC bonus in reaction", frame("ＸＹ／ＭＣ"_sj.str()), &D::reaction, 105},

      {"thrust marks, melee ignored",
       [] {
         UnitRecord u = bare_unit();
         // The three marks in slots 0 and 3 count; the four in slots 6 and 9 do not, as those are
         // melee.
         u.slots[0].attributes = "推推"_sj.str();
         u.slots[3].attributes = "射推"_sj.str();
         u.slots[6].attributes = "推"_sj.str();
         u.slots[9].attributes = "推推推"_sj.str();
         return u;
       },
       &D::thrust_count, 3},
      {"thrust in movement",
       [] {
         UnitRecord u = bare_unit();
         u.slots[2].attributes = "推推"_sj.str();
         u.thruster_bonus = 4;
         return u;
       },
       &D::movement, 100 / 20 + 2 + 4 + 1},

      {"ＭＤ－Ｌ３", md("ＭＤ－Ｌ３"_sj.str()), &D::md_level_bonus, 30},
      {"ＭＤｌ１２", md("ＭＤｌ１２"_sj.str()), &D::md_level_bonus, 120},
      {"ＭＤ", md("ＭＤ"_sj.str()), &D::md_level_bonus, 0},
      {"ends with Ｌ", md("ＭＤ－Ｌ"_sj.str()), &D::md_level_bonus, 0},
      {"ＬＯＮＧ－Ｌ２", md("ＬＯＮＧ－Ｌ２"_sj.str()), &D::md_level_bonus, 0},
      {"absent MD", md(std::nullopt), &D::md_level_bonus, 0},
      {"half-width L, blanks and sign", md("MD-L \t-4x"), &D::md_level_bonus, -40},
      {"full-width blank and sign", md("ＭＤＬ　－５"_sj.str()), &D::md_level_bonus, -50},
      {"number wraps at 32 bits, keeps 16", md("L4294967297"), &D::md_level_bonus, 10},
      {"ten times keeps 16 bits", md("L3277"), &D::md_level_bonus,
       static_cast<std::int16_t>(32770 - 65536)},
  };
  for (const Case& c : cases) {
    Figures d = compute_figures(c.unit());
    EXPECT_EQ(d.*c.value, c.expected) << c.what;
  }
}

TEST(DerivedValues, LevelNumberOfAVeryLongName) {
  // Only the leading number of the text after the letter counts, however
  // long that text is.
  std::string name = "ＭＤ－Ｌ２５"_sj.str() + std::string(100000, 'x');
  // The x after the digits ends the number, leaving 25 times 10.
  EXPECT_EQ(level_bonus_from_md_name(name), 250);
}

TEST(DerivedValues, BodyTermsOfTheWeight) {
  // The table reaches these two terms only inside the total weight; here each is checked alone.
  UnitRecord u = example_unit();
  EXPECT_EQ(armor_weight(u), 37);
  EXPECT_EQ(weapon_weight(u), 25);
}

}  // namespace
}  // namespace qm
