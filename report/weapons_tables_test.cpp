/*
 * Checks both weapons tables whole against stored files, then column by column where attributes,
 * mounts or names change a row. A test builds a UnitRecord, figures_of works out its figures, and
 * detailed and compact print it into captured output, which lines_of splits for the column checks.
 * The last two tests differ: one makes memory run out while a row is being made, the other goes
 * through print_report so that the figures are the report's own. Column numbers in the comments
 * count from 1, while substr counts from 0.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/figures.h"
#include "report/report.h"
#include "report/weapons_compact.h"
#include "report/weapons_detailed.h"
#include "sjis/format.h"
#include "sjis/literal.h"
#include "support/captured_output.h"
#include "support/example_unit.h"
#include "support/failing_allocation.h"
#include "support/report_levels.h"
#include "unitfile/unit_record.h"

namespace qm {
namespace {

// Takes Text so that a caller can pass std::nullopt for an absent text as well as an empty string.
// The numbers keep WeaponSlot's defaults until the test sets them.
WeaponSlot weapon(Text name, Text mount, Text attributes) {
  WeaponSlot slot;
  slot.name = std::move(name);
  slot.mount = std::move(mount);
  slot.attributes = std::move(attributes);
  return slot;
}

// Makes an owning string of a _sj literal, to pass as a Text or to join with +.
std::string sj(std::string_view bytes) { return std::string(bytes); }

// Melee slots that would change every table and its totals if they were
// listed.
void fill_melee_slots(UnitRecord& unit) {
  // Starts where the loop of for_each_weapon_row ends, so none of these slots may reach a row.
  for (int i = kWeaponSlots; i < kSlots; ++i) {
    unit.slots[i] = weapon(sj("右パンチ"_sj), sj("右腕"_sj), sj("盾受"_sj));
    unit.slots[i].guard = 99;
    unit.slots[i].hit = {9, 9, 9, 9, 9, 9, 9, 9, 9};
  }
}

// The figures as the report works them out for a unit whose reaction is
// the one it holds, with this MD level bonus.
Figures figures_of(const UnitRecord& unit, std::int16_t md_level_bonus) {
  Figures figures;
  figures.reaction = unit.reaction;
  figures.md_level_bonus = md_level_bonus;
  // Reaction and bonus must be set before this call, because the shield value it works out depends
  // on both.
  compute_weapon_figures(unit, figures);
  return figures;
}

// Prints the table at /W2 and also expects that nothing went to the error stream.
std::string detailed(const UnitRecord& unit, std::int16_t md_level_bonus) {
  CapturedOutput output = capture_output([&](Streams& s) {
    print_weapons_detailed(unit, figures_of(unit, md_level_bonus), s.out, s.memory);
  });
  EXPECT_EQ(output.err, "");
  return output.out;
}

// A bonus of 0 does for every unit here: no column of the compact table shows the shield value,
// the one figure the bonus goes into.
std::string compact(const UnitRecord& unit) {
  CapturedOutput output = capture_output(
      [&](Streams& s) { print_weapons_compact(unit, figures_of(unit, 0), s.out, s.memory); });
  EXPECT_EQ(output.err, "");
  return output.out;
}

// getline drops the line ends, and the newline that closes the text adds no empty last line, so
// the size is the number of lines printed.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Read as binary, so that the bytes are compared as stored, with no line ends translated. A file
// that can't be opened fails the expectation by name and gives an empty string, and the test goes
// on.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(QMVIEW_SOURCE_DIR) + "/report/testdata/weapons/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Pilot, computer and MD give a flow value of 32 and a shield value of 87
// with an MD level bonus of 30.
UnitRecord full_unit() {
  UnitRecord unit;
  // The flow value is 6 + 57 / 4 + 3 + 4 + 5 = 32, with 57 / 4 cut to 14. The shield value is 6 +
  // 30 + 14 + 30 + 3 + 4 = 87, and 117 for the slot marked 精.
  unit.computer_level = 2;
  unit.reaction = 57;
  unit.pilot_evade = 3;
  unit.md_defense = 4;
  fill_melee_slots(unit);

  // Ｒ brings in 重L, here 7 / 4 = 1, and 流 the flow value, so this row fills both of those optional
  // columns.
  WeaponSlot& rifle = unit.slots[0] = weapon(sj("ビームライフル"_sj), sj("右腕"_sj), sj("Ｒ流"_sj));
  rifle.hit = {9, 8, 7, 6, 5, 4, 3, 0, 0};
  rifle.hit_bonus = 10;
  rifle.penetration = {12, 11, 10, 9, 0, 0, 0, 0, 0};
  rifle.breakage = 3;
  rifle.ammo = 20;
  rifle.attack = 15;
  rifle.c_rating = 2;
  rifle.armor = 1;
  rifle.price = 1200;
  rifle.aim = 2;
  rifle.uses = 1;
  rifle.rounds = 3;
  rifle.bc = 1;
  rifle.weight = 7;

  // Trailing blanks of both widths go; the bonus leaves bands of 0 alone.
  WeaponSlot& shield = unit.slots[1] =
      weapon(sj("大型シールド　 "_sj), sj("左腕"_sj), sj("盾精"_sj));
  shield.hit_bonus = 25;
  shield.armor = 8;
  shield.guard = 5;
  shield.price = 800;
  shield.weight = 12;

  // Holds 盾 and 受 together, where the tables part: a guard of 5 is taken as 5 in the detailed
  // table and as 2 in the compact one. 白 and 投 together bring in 重L.
  WeaponSlot& rod = unit.slots[2] = weapon(sj("ヒートロッド"_sj), sj("右腕"_sj), sj("盾受白投"_sj));
  rod.hit = {5, 5, 5, 5, 5, 5, 5, 5, 5};
  rod.hit_bonus = 59;
  rod.penetration = {5, 5, 5, 5, 5, 5, 5, 5, 5};
  rod.breakage = 12;
  rod.attack = 30;
  rod.move = 1;
  rod.c_rating = 3;
  rod.guard = 5;
  rod.price = 1500;
  rod.aim = 10;
  rod.uses = 2;
  rod.rounds = 1;
  rod.s_rating = 4;
  // Any value but 0 counts as yes, a negative one too, so this prints O in the compact table and ○
  // in the detailed one.
  rod.bc = -1;
  // A quarter of -5 rounds toward zero, giving -1 for 重L.
  rod.weight = -5;

  // Too long in full width for either table; a six-byte mount; attributes
  // beyond 18 bytes.
  WeaponSlot& cannon = unit.slots[3] =
      weapon(sj("ロングレンジビームキャノン"_sj), sj("胴体部"_sj), sj("推推ABCDEF流Ｇ白XYZ"_sj));
  cannon.hit = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  cannon.penetration = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  cannon.breakage = 1;
  cannon.ammo = 100;
  cannon.attack = 100;
  cannon.move = -1;
  cannon.armor = -1;
  cannon.aim = 1;
  cannon.uses = 3;
  cannon.bc = 1;
  // Ｇ brings in 重L, 40 / 4 = 10. The attributes show as 推推ABCDEF on the first line and 流Ｇ白XY on
  // the second, and Z is dropped; the marks are still looked for in the whole text.
  cannon.weight = 40;

  // Out-of-range bands, negative figures, a value wider than its column.
  WeaponSlot& parry = unit.slots[4] =
      weapon(std::string("Shield Mk2 Heavy Type-A Plus"), sj("左脚"_sj), sj("受"_sj));
  parry.hit = {-1, -2, 36, 100, 35, -48, -100, 10, 1};
  parry.penetration = {-1, 0, 9, 10, 35, 36, 32767, -32768, 2};
  parry.breakage = -1;
  parry.ammo = -5;
  parry.attack = -3;
  parry.move = 10;
  parry.c_rating = 10;
  parry.armor = 10;
  // With 受 and no 盾 the hit taken is 10 in both tables, and the guard column itself shows dashes.
  parry.guard = 5;
  parry.price = 32767;
  parry.aim = -3;
  parry.uses = 12;
  parry.rounds = -2;
  parry.s_rating = 100;
  parry.weight = 3;

  // Half-width katakana take one byte each, so this name fills seven columns before its padding.
  // The attributes are present but empty, which gives no marks.
  WeaponSlot& gun = unit.slots[5] = weapon(sj("ﾊﾝﾄﾞｶﾞﾝ"_sj), sj("右脚"_sj), std::string());
  gun.hit = {3, 3, 2, 1, 0, 0, 0, 0, 0};
  gun.hit_bonus = -15;
  gun.penetration = {1, 1, 1, 0, 0, 0, 0, 0, 0};
  gun.breakage = 2;
  gun.ammo = 30;
  gun.attack = 8;
  gun.move = 2;
  gun.c_rating = 1;
  gun.armor = 2;
  gun.guard = 2;
  gun.price = 300;
  gun.aim = 3;
  gun.rounds = 6;
  gun.s_rating = 1;
  gun.bc = 5;
  gun.weight = 2;
  return unit;
}

// Five slots whose names are blank, empty or absent, each a shield that
// would show in the totals; only the sixth is a weapon.
UnitRecord blank_names_unit() {
  UnitRecord unit;
  fill_melee_slots(unit);
  // One-byte blanks, double-byte blanks, a mix of them, an absent name and an empty one.
  const Text names[] = {std::string(" "), sj("　"_sj), sj(" 　 　"_sj), std::nullopt,
                        std::string()};
  for (int i = 0; i < 5; ++i) {
    unit.slots[i] = weapon(names[i], sj("右腕"_sj), sj("盾"_sj));
    // Large next to the 4 of the real weapon, so that a blank slot counted by mistake would show
    // at once in the totals.
    unit.slots[i].guard = 50;
    unit.slots[i].hit = {9, 9, 9, 9, 9, 9, 9, 9, 9};
  }
  // The trailing blanks of both widths go, but the leading one stays, because the trimmed name
  // still starts at its first byte.
  unit.slots[5] = weapon(sj(" Gun　 "_sj), sj("右腕"_sj), sj("盾"_sj));
  unit.slots[5].guard = 4;
  return unit;
}

// One absent mount and one empty one. The detailed table reads the mount through text_or_null and
// the compact table through text_or_empty, so the two kinds are kept as separate cases.
UnitRecord mounts_unit() {
  UnitRecord unit;
  fill_melee_slots(unit);
  unit.slots[0] = weapon(std::string("Rifle"), std::nullopt, std::nullopt);
  unit.slots[0].hit[0] = 1;
  unit.slots[1] = weapon(std::string("Saber"), std::string(), sj("流"_sj));
  return unit;
}

// Melee slots alone, which leaves the tables with no weapon rows between header and totals.
UnitRecord no_weapons_unit() {
  UnitRecord unit;
  fill_melee_slots(unit);
  return unit;
}

// Each name stands for two files, one for each table. The checks are EXPECT, so a mismatch in one
// table still lets the others be compared.
TEST(WeaponsTables, MatchHandWorkedGoldenFiles) {
  struct Case {
    const char* name;
    UnitRecord unit;
    std::int16_t md_level_bonus;
  };
  const Case cases[] = {
      {"no_weapons", no_weapons_unit(), 0},
      {"full_unit", full_unit(), 30},
      {"blank_names", blank_names_unit(), 0},
      {"mounts", mounts_unit(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detailed(c.unit, c.md_level_bonus), golden(std::string(c.name) + "_detailed.txt"))
        << c.name;
    EXPECT_EQ(compact(c.unit), golden(std::string(c.name) + "_compact.txt")) << c.name;
  }
}

// One weapon in slot 0, read back from its columns in both tables.
struct AttributeCase {
  const char* what;
  std::string attributes;
  std::int16_t guard;
  std::int16_t weight;
  const char* detailed_guard;       // first line, columns 53-55: 防
  const char* detailed_taken;       // second line, columns 53-67: 被 重H >重L 流
  const char* compact_guard_taken;  // columns 69-74: 防 被
  std::int16_t defense_total;
  // The two tables have separate totals because 盾受 with a guard of 5 adds 5 to the detailed one
  // and 2 to the compact one.
  std::int16_t detailed_taken_total;
  std::int16_t compact_taken_total;
};

TEST(WeaponsTables, AttributesDecideShieldParryLowWeightAndFlow) {
  const AttributeCase cases[] = {
      {"shield", sj("盾"_sj), 5, 0, "  5", "  2   0      --", "  5  2", 5, 2, 2},
      {"shield that parries", sj("盾受"_sj), 5, 0, "  5", "  5   0      --", "  5  2", 5, 5, 2},
      {"parry alone", sj("受"_sj), 5, 0, " --", " 10   0      --", " -- 10", 0, 10, 10},
      {"neither", "", 5, 0, " --", "  5   0      --", " --  5", 0, 5, 5},
      {"shield, negative guard", sj("盾"_sj), -3, 0, " -3", " -1   0      --", " -3 -1", -3, -1,
       -1},
      {"Ｒ alone", sj("Ｒ"_sj), 0, 7, " --", "  0   7>  1  --", " --  0", 0, 0, 0},
      {"Ｇ, negative weight", sj("xＧ"_sj), 0, -5, " --", "  0  -5> -1  --", " --  0", 0, 0, 0},
      {"白 alone", sj("白"_sj), 0, 7, " --", "  0   7      --", " --  0", 0, 0, 0},
      {"投 then 白", sj("投白"_sj), 0, 7, " --", "  0   7>  1  --", " --  0", 0, 0, 0},
      {"流", sj("流"_sj), 0, 0, " --", "  0   0      32", " --  0", 0, 0, 0},
      // ワ (83 8F) then Ａ (82 60) hold the bytes of 盾 (8F 82) across them.
      {"盾's bytes across two characters", sj("ワＡ"_sj), 5, 0, " --", "  5   0      --", " --  5",
       0, 5, 5},
  };
  for (const AttributeCase& c : cases) {
    UnitRecord unit;
    unit.computer_level = 2;
    unit.reaction = 57;
    unit.pilot_evade = 3;
    unit.md_defense = 4;
    unit.slots[0] = weapon(std::string("Gun"), sj("右腕"_sj), c.attributes);
    unit.slots[0].guard = c.guard;
    unit.slots[0].weight = c.weight;

    std::vector<std::string> lines = lines_of(detailed(unit, 0));
    // Seven lines for one weapon: two of header, a rule, the weapon's two at indexes 3 and 4, a
    // rule and the totals. ASSERT, because the indexes below need them all to exist.
    ASSERT_EQ(lines.size(), 7u) << c.what;
    EXPECT_EQ(lines[3].substr(52, 3), c.detailed_guard) << c.what;
    // Fifteen columns: three for 被, four for 重H, four for the > and 重L, and four for 流.
    EXPECT_EQ(lines[4].substr(52, 15), c.detailed_taken) << c.what;
    EXPECT_EQ(lines[6], format("総合防御率:%d%% 総合被弾率:%d%%"_sj.c_str(), c.defense_total,
                               c.detailed_taken_total))
        << c.what;

    lines = lines_of(compact(unit));
    // Four lines for one weapon: two of header, its row at index 2 and the totals.
    ASSERT_EQ(lines.size(), 4u) << c.what;
    EXPECT_EQ(lines[2].substr(68, 6), c.compact_guard_taken) << c.what;
    EXPECT_EQ(lines[3], format("総合防御率:%d%% 総合被弾率:%d%%"_sj.c_str(), c.defense_total,
                               c.compact_taken_total))
        << c.what;
  }
}

TEST(WeaponsTables, ShieldValueCountsTheMdLevelAndPrecision) {
  UnitRecord unit;
  unit.computer_level = 2;
  unit.reaction = -57;  // a quarter of it rounds toward zero: -14
  unit.pilot_evade = 3;
  unit.md_defense = 4;
  unit.slots[0] = weapon(std::string("Shield"), sj("左腕"_sj), sj("盾"_sj));
  unit.slots[1] = weapon(std::string("Precise"), sj("左腕"_sj), sj("精盾流"_sj));
  std::vector<std::string> lines = lines_of(detailed(unit, 20));
  // Each weapon takes three lines, its rule and its two rows, so the second weapon's rows are at
  // indexes 6 and 7.
  ASSERT_EQ(lines.size(), 10u);
  // 6 + 30 - 14 + 20 + 3 + 4, and 30 more for 精 (排, columns 62-67).
  EXPECT_EQ(lines[3].substr(61, 6), "    49");
  EXPECT_EQ(lines[6].substr(61, 6), "    79");
  // 6 - 14 + 3 + 4 + 5 (流, columns 64-67).
  EXPECT_EQ(lines[7].substr(63, 4), "   4");
}

TEST(WeaponsTables, AttributeBytesSplitTenAndEight) {
  struct Case {
    const char* what;
    std::string attributes;
    // Both ends start with the blank that is written before the attribute bytes, which is why a
    // slot without attributes still leaves one.
    std::string first_line_end;   // from column 68
    std::string second_line_end;  // from column 68
  };
  const Case cases[] = {
      {"none", "", " ", " "},
      {"exactly ten", "ABCDEFGHIJ", " ABCDEFGHIJ", " "},
      {"beyond eighteen", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", " ABCDEFGHIJ", " KLMNOPQR"},
      // 流 is 97 AC: its bytes fall on either side of byte 10.
      {"double-byte character at byte 10", sj("ABCDEFGHI流XY"_sj), " ABCDEFGHI\x97",
       " \xAC"
       "XY"},
  };
  for (const Case& c : cases) {
    UnitRecord unit;
    unit.slots[0] = weapon(std::string("Gun"), sj("右腕"_sj), c.attributes);
    std::vector<std::string> lines = lines_of(detailed(unit, 0));
    ASSERT_EQ(lines.size(), 7u) << c.what;
    EXPECT_EQ(lines[3].substr(67), c.first_line_end) << c.what;
    EXPECT_EQ(lines[4].substr(67), c.second_line_end) << c.what;
  }
}

// The name is 23 bytes long. The detailed column of 24 pads it by one, while with 受 it is cut to
// 22 and the mark fills the last two; the compact column of 14 cuts it to 14, or to 12 and the
// mark. The mark thus never widens the column, and in the compact table the mount follows with no
// blank.
TEST(WeaponsTables, ParryMarkFollowsTheFittedName) {
  struct Case {
    std::string attributes;
    std::string detailed_name;  // columns 1-25
    std::string compact_start;  // name and mount
  };
  const Case cases[] = {
      {"", "ABCDEFGHIJKLMNOPQRSTUVW  ", "ABCDEFGHIJKLMN" + sj("右腕"_sj)},
      {sj("受"_sj), sj("ABCDEFGHIJKLMNOPQRSTUV受 "_sj), sj("ABCDEFGHIJKL受右腕"_sj)},
  };
  for (const Case& c : cases) {
    UnitRecord unit;
    unit.slots[0] = weapon(std::string("ABCDEFGHIJKLMNOPQRSTUVW"), sj("右腕"_sj), c.attributes);
    std::vector<std::string> lines = lines_of(detailed(unit, 0));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3].substr(0, 25), c.detailed_name);
    lines = lines_of(compact(unit));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].substr(0, c.compact_start.size()), c.compact_start);
  }
}

TEST(WeaponsTables, LongMountAndAttributesPrintWhole) {
  std::string mount;
  for (int i = 0; i < 500; ++i) mount += "右"_sj;
  std::string attributes(1000, 'A');
  // Puts other letters at bytes 11 to 18, so that the second line shows it starts at the right
  // byte; with nothing but A's a wrong start would go unseen.
  attributes.replace(10, 8, "KLMNOPQR");
  UnitRecord unit;
  unit.slots[0] = weapon(std::string("Gun"), mount, attributes);

  std::vector<std::string> lines = lines_of(detailed(unit, 0));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3].substr(67), " AAAAAAAAAA");
  // Compared as a whole line, since the mount of 1000 bytes pushes every later column out of its
  // usual place.
  EXPECT_EQ(lines[4], std::string(20, ' ') + mount + " 000000000 0   0   -    -" + sj(" ×"_sj) +
                          "  0   0      -- KLMNOPQR");

  lines = lines_of(compact(unit));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "Gun           " + mount +
                          " 000000000 000000000 0 0   0     -  - - - - X 0  0 --  0    0");
}

// Memory that runs out for a row's name stops the table there: no row
// left out, and no totals that would then be other than the unit's.
TEST(WeaponsTables, ANameThatCannotBeMadeStopsTheTable) {
  UnitRecord unit;
  unit.slots[0] = weapon(std::string("Beam Rifle Long Mk2"), sj("右腕"_sj), sj("盾"_sj));
  unit.slots[0].guard = 8;
  unit.slots[1] = weapon(std::string("Gun"), sj("左腕"_sj), sj("盾"_sj));
  unit.slots[1].guard = 4;

  using Print = void (*)(const UnitRecord&, Sink&, OutOfMemory&);
  // Lambdas without captures turn into plain function pointers, so one loop can run both tables.
  // The figures are worked out inside the call, and so under the failing allocation too: that step
  // must not allocate, or the throw would come before the table starts.
  const Print tables[] = {
      [](const UnitRecord& u, Sink& out, OutOfMemory& memory) {
        print_weapons_detailed(u, figures_of(u, 0), out, memory);
      },
      [](const UnitRecord& u, Sink& out, OutOfMemory& memory) {
        print_weapons_compact(u, figures_of(u, 0), out, memory);
      },
  };
  for (Print print : tables) {
    // Printed first, with memory to spare, as the text that the broken-off output is compared
    // with.
    const std::string whole = capture_output([&](Streams& s) { print(unit, s.out, s.memory); }).out;
    // The first allocation is the start of slot 0's fitted name (its name
    // is trimmed in place, and the sink has room, so writes allocate
    // nothing).
    StringSink out;
    StringSink err;
    out.text.reserve(4096);
    OutOfMemory memory(out, err, kOutOfMemoryWords);
    {
      // Lives in a block of its own so that the failing is over before the checks below, which
      // need memory for strings of their own.
      test::FailingAllocation failing;
      EXPECT_THROW(print(unit, out, memory), std::bad_alloc);
      EXPECT_TRUE(failing.failed());
    }
    // Whatever was written must be the start of the full table. Neither name may be in it: slot 1
    // would have fitted its short name, so finding it would mean the loop had gone on past the
    // failed row.
    EXPECT_TRUE(whole.starts_with(out.text));
    EXPECT_EQ(out.text.find("Beam"), std::string::npos) << out.text;
    EXPECT_EQ(out.text.find("Gun"), std::string::npos) << out.text;
    EXPECT_EQ(out.text.find("総合防御率"_sj.str()), std::string::npos) << out.text;
    EXPECT_EQ(err.text, "");  // print_report tells it
  }
}

// The report hands the tables its computed reaction (57, where the file
// says 99) and the MD's level bonus (30).
TEST(WeaponsTables, InTheReportWithTheComputedFigures) {
  UnitRecord unit = example_unit();
  // Marked both 盾 and 流, so that one weapon shows the two figures that depend on the reaction.
  unit.slots[2] = weapon(std::string("Shield"), sj("左腕"_sj), sj("盾流"_sj));
  ReportOptions options = test::only_section('W', 2);
  const std::string separator = std::string(79, '-') + "\n";

  CapturedOutput report =
      capture_output([&](Streams& s) { print_report(unit, options, s.out, s.memory); });
  EXPECT_EQ(report.err, "");
  std::vector<std::string> lines = lines_of(report.out);
  ASSERT_EQ(lines.size(), 15u);  // separator, header, three rows and their rules, totals
  EXPECT_EQ(lines[0] + "\n", separator);
  EXPECT_EQ(lines[1].substr(0, 7), "Weapon ");
  EXPECT_EQ(lines[14] + "\n", separator);
  // 排 is 6 + 30 + 57 / 4 + 30 + 8 + 4; 流 is 6 + 57 / 4 + 8 + 4 + 5.
  EXPECT_EQ(lines[10].substr(0, 6), "Shield");
  // Had the file's 99 been used, its quarter would be 24 instead of 14, giving 102 here and 47
  // below.
  EXPECT_EQ(lines[10].substr(61, 6), "    92");
  EXPECT_EQ(lines[11].substr(63, 4), "  37");

  options.weapons_detail = 1;
  report = capture_output([&](Streams& s) { print_report(unit, options, s.out, s.memory); });
  // compact works from the file's reaction and a bonus of 0, yet the texts must still agree,
  // because the compact columns show neither the shield value nor the flow value.
  EXPECT_EQ(report.out, separator + compact(unit) + separator);
}

}  // namespace
}  // namespace qm
