#include "unitfile/unit_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>

#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/cp932_encoder.h"
#include "sjis/literal.h"
#include "support/captured_output.h"
#include "support/failing_allocation.h"
#include "support/scripted_file.h"
#include "support/temp_dir.h"
#include "support/unit_files.h"
#include "unitfile/field_reader.h"
#include "unitfile/unit_layout.h"

namespace qm {
namespace {

using test::numbered_unit_file;

std::string replace_all(std::string_view s, std::string_view from, std::string_view to) {
  std::string result;
  for (std::size_t at; (at = s.find(from)) != s.npos; s.remove_prefix(at + from.size())) {
    result.append(s.substr(0, at)).append(to);
  }
  return result.append(s);
}

UnitRecord load(std::string_view bytes) {
  std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(bytes);
  EXPECT_NE(unit, nullptr);
  return unit ? *unit : UnitRecord();
}

// What every load gives the melee slots, whatever the file holds.
UnitRecord with_melee_defaults(UnitRecord unit) {
  const char* names[] = {"右パンチ"_sj.c_str(), "左パンチ"_sj.c_str(), "右キック"_sj.c_str(),
                         "左キック"_sj.c_str()};
  for (int k = kWeaponSlots; k < kSlots; ++k) {
    unit.slots[k].name = names[k - kWeaponSlots];
    unit.slots[k].aim = 1;
  }
  return unit;
}

TEST(UnitLayout, FieldsRunLineByLineWithoutAGap) {
  std::vector<FieldInfo> fields = unit_fields();
  ASSERT_EQ(fields.size(), static_cast<std::size_t>(kUnitFields));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldInfo& f = fields[i];
    int previous_line = i == 0 ? 0 : fields[i - 1].line;
    if (f.line != previous_line) {
      EXPECT_EQ(f.line, previous_line + 1);
      EXPECT_EQ(f.position, 1);
    } else {
      EXPECT_EQ(f.position, fields[i - 1].position + 1);
    }
  }
  EXPECT_EQ(fields.back().line, kUnitLines);
}

TEST(LoadUnit, EachMemberComesFromItsPlaceInTheFile) {
  UnitRecord u = load(numbered_unit_file());
  // A sample from every kind of line, by the places the file format gives.
  EXPECT_EQ(u.mech_price, 1000001);
  EXPECT_EQ(u.cash, 1000002);
  EXPECT_EQ(u.spare_03_1, "3.1");
  EXPECT_EQ(u.total_weight, 401);
  EXPECT_EQ(u.pilot_name, "5.1");
  EXPECT_EQ(u.pilot_gender, "5.3");
  EXPECT_EQ(u.kills, 509);
  EXPECT_EQ(u.frame_name, "9.1");
  EXPECT_EQ(u.torso_durability, 910);
  EXPECT_EQ(u.spare_10_6, 1006);
  EXPECT_EQ(u.spare_11_5, "11.5");
  EXPECT_EQ(u.md_name, "11.6");
  EXPECT_EQ(u.spare_11_10, 1110);
  EXPECT_EQ(u.spare_12_1, "12.1");
  EXPECT_EQ(u.engine_output, 1304);
  EXPECT_EQ(u.armor_unit_weight, 1409);
  EXPECT_EQ(u.spare_15_6, "15.6");
  EXPECT_EQ(u.spare_16_6, 1606);
  EXPECT_EQ(u.spare_17_4, 1704);
  const WeaponSlot& w0 = u.slots[0];
  EXPECT_EQ(w0.name, "18.1");
  EXPECT_EQ(w0.attributes, "18.3");
  EXPECT_EQ(w0.hit[0], 1806);
  EXPECT_EQ(w0.hit[8], 1814);
  EXPECT_EQ(w0.penetration[0], 1901);
  EXPECT_EQ(w0.breakage, 1910);
  EXPECT_EQ(w0.attack, 2001);
  EXPECT_EQ(w0.hit_bonus, 2010);
  EXPECT_EQ(w0.s_38, "21.4");
  EXPECT_EQ(w0.ammo, 2105);
  EXPECT_EQ(w0.aim, 4801);
  EXPECT_EQ(w0.s_28, 6701);
  const WeaponSlot& w5 = u.slots[5];
  EXPECT_EQ(w5.name, "38.1");
  EXPECT_EQ(w5.penetration[4], 3905);
  EXPECT_EQ(w5.guard, 4006);
  EXPECT_EQ(w5.ammo, 4105);
  EXPECT_EQ(w5.aim, 4806);
  EXPECT_EQ(w5.s_28, 6706);
  const WeaponSlot& left_kick = u.slots[9];
  EXPECT_EQ(left_kick.hit[0], 4501);
  EXPECT_EQ(left_kick.penetration[0], 4502);
  EXPECT_EQ(left_kick.breakage, 4503);
  EXPECT_EQ(left_kick.s_38, "58.1");
  EXPECT_EQ(u.slots[6].s_38, "55.1");
  EXPECT_EQ(u.spare_46_1, 4601);
  EXPECT_EQ(u.plan_static_attack, 4703);
  EXPECT_EQ(u.amplifier_name, "49.1");
  EXPECT_EQ(u.spare_49_5, 4905);
  EXPECT_EQ(u.mech_name, "50.1");
  EXPECT_EQ(u.movement, 5202);
  EXPECT_EQ(u.spare_53_1, "53.1");
  EXPECT_EQ(u.spare_54_1, 5401);
  EXPECT_EQ(u.spare_59_1, "59.1");
  EXPECT_EQ(u.mechanic_name, "59.2");
  EXPECT_EQ(u.mechanic_level, 59000003);
  EXPECT_EQ(u.spare_59_4, "59.4");
  EXPECT_EQ(u.spare_60_1, "60.1");
  EXPECT_EQ(u.spare_66_1, "66.1");
}

TEST(LoadUnit, EmptyFileGivesAnEmptyUnitWithItsMeleeAttacks) {
  EXPECT_EQ(load(""), with_melee_defaults(UnitRecord()));
  EXPECT_EQ(load("\x1A"
                 "1,2,3"),
            with_melee_defaults(UnitRecord()));
}

TEST(LoadUnit, OnlyTheOrderOfFieldsCounts) {
  std::string standard = numbered_unit_file();
  UnitRecord expected = load(standard);
  std::string one_line = replace_all(standard, "\r\n", ",");
  EXPECT_EQ(load(one_line), expected);
  EXPECT_EQ(load(numbered_unit_file("\n")), expected);
  EXPECT_EQ(load(replace_all(standard, ",", "\r\n")), expected);
}

TEST(LoadUnit, EndOfFileMarkEndsTheInput) {
  std::string standard = numbered_unit_file();
  std::size_t line_9 = standard.find("\"9.1\"");
  UnitRecord cut = load(standard.substr(0, line_9));
  EXPECT_EQ(load(standard.substr(0, line_9) + "\x1A" + standard.substr(line_9)), cut);
  EXPECT_EQ(cut.kills, 509);
  EXPECT_EQ(cut.frame_name, std::nullopt);
  EXPECT_EQ(cut.slots[0].hit[0], 0);
  EXPECT_EQ(cut.slots[6].name, "右パンチ"_sj.str());
}

TEST(LoadUnit, AShortLineShiftsEveryLaterField) {
  std::string file = numbered_unit_file();
  file.erase(file.find(",1000002"), 8);  // line 1 loses its second field
  UnitRecord u = load(file);
  EXPECT_EQ(u.cash, 0);  // "2.1" has no digits
  EXPECT_EQ(u.spare_02_1, "3.1");
  EXPECT_EQ(u.spare_03_1, std::nullopt);  // 401 has no quote
  EXPECT_EQ(u.mech_name, "51.1");
  EXPECT_EQ(u.slots[5].s_28, 0);  // past the end
}

TEST(LoadUnit, FileWithoutLine67LeavesS28Zero) {
  std::string file = numbered_unit_file();
  file.erase(file.rfind("6701,"));
  UnitRecord u = load(file);
  EXPECT_EQ(u.spare_66_1, "66.1");
  for (int k = 0; k < kWeaponSlots; ++k) {
    EXPECT_NE(u.slots[k].armor, 0);
    EXPECT_EQ(u.slots[k].s_28, 0);
  }
}

TEST(LoadUnit, DroppedFieldOfLine59IsReadAndIgnored) {
  UnitRecord expected = load(numbered_unit_file());
  for (std::string_view dropped : {"12345", "\"a,b\r\nc\"", "", "x"}) {
    EXPECT_EQ(load(numbered_unit_file("\r\n", dropped)), expected) << dropped;
  }
}

TEST(ReadUnit, MeleeSlotsGetTheirFixedValuesOnEveryLoad) {
  UnitRecord unit;
  for (WeaponSlot& slot : unit.slots) {
    slot.name = "old";
    slot.mount = "old";
    slot.attributes = "old";
    slot.hit.fill(9);
    slot.penetration.fill(9);
    slot.aim = 9;
  }
  std::string file = numbered_unit_file();
  DosTextReader in(file);
  read_unit(unit, in);
  for (int k = kWeaponSlots; k < kSlots; ++k) {
    const WeaponSlot& slot = unit.slots[k];
    EXPECT_EQ(slot.mount, std::nullopt);
    EXPECT_EQ(slot.attributes, std::nullopt);
    EXPECT_EQ(slot.aim, 1);
    EXPECT_EQ(slot.hit[0], (42 + k - kWeaponSlots) * 100 + 1);
    EXPECT_EQ(slot.penetration[0], (42 + k - kWeaponSlots) * 100 + 2);
    for (int b = 1; b < kBands; ++b) {
      EXPECT_EQ(slot.hit[b], 0);
      EXPECT_EQ(slot.penetration[b], 0);
    }
  }
  EXPECT_EQ(unit.slots[7].name, "左パンチ"_sj.str());
  EXPECT_EQ(unit.slots[0].name, "18.1");
  EXPECT_EQ(unit.slots[0].hit[3], 1809);
}

TEST(ReadUnit, Line67LostForWantOfMemoryGivesS28TheArmour) {
  // Every field but the first of line 67 is read where it stands; that
  // one goes on past a CR, so it is gathered in a buffer, which fails.
  std::string file = numbered_unit_file();
  file.insert(file.rfind("6701,"), std::string(40, '0') + "\r");
  UnitRecord unit;
  DosTextReader in(file);
  CapturedOutput output = capture_output([&](Streams& s) {
    test::FailingAllocation fail;
    read_unit(unit, in, &s.memory);
    ASSERT_TRUE(fail.failed());
  });
  EXPECT_EQ(output.err.find("メモリが足りません！"_sj.view()), 0u);
  EXPECT_EQ(unit.spare_66_1, "66.1");
  for (int k = 0; k < kWeaponSlots; ++k) {
    EXPECT_EQ(unit.slots[k].s_28, unit.slots[k].armor);
    EXPECT_EQ(unit.slots[k].armor, 2000 + 400 * k + 4);
  }
  EXPECT_EQ(unit.slots[9].name, "左キック"_sj.str());
}

// Each field's value, in file order, as text, beside its line.
std::vector<std::pair<int, std::string>> field_values(const UnitRecord& unit) {
  std::vector<std::pair<int, std::string>> values;
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, Text>) {
      values.emplace_back(info.line, member ? "\"" + *member : std::string("absent"));
    } else if constexpr (std::is_same_v<T, DroppedField>) {
      values.emplace_back(info.line, "dropped");
    } else {
      values.emplace_back(info.line, std::to_string(member));
    }
  });
  return values;
}

// Memory that runs out for the first field of line 46 loses the run of
// fields to line 66 and only that: up to line 45 every field is the
// file's, every one from line 46 to 66 a new record's, and line 67 takes
// the lost field (as 0) and the fields after it, from 46:2 on.
TEST(ReadUnit, AFieldLostForWantOfMemoryLosesItsRunAndNoMore) {
  const std::string numbered = numbered_unit_file();
  std::string file = numbered;
  file.insert(file.rfind("4601,"), std::string(40, '0') + "\r");
  UnitRecord unit;
  DosTextReader in(file);
  capture_output([&](Streams& s) {
    test::FailingAllocation fail;
    read_unit(unit, in, &s.memory);
    ASSERT_TRUE(fail.failed());
  });
  const auto got = field_values(unit);
  const auto whole = field_values(load(numbered));
  const auto fresh = field_values(UnitRecord());
  for (std::size_t i = 0; i < got.size(); ++i) {
    const int line = got[i].first;
    std::pair<int, std::string> expected = line < 46 ? whole[i] : fresh[i];
    if (line == 67) {
      const int k = static_cast<int>(i) - 361;  // 0 to 5
      expected.second = k == 0 ? "0" : std::to_string(4601 + k);
    }
    EXPECT_EQ(got[i], expected) << "field " << i << " on line " << line;
  }
}

// The same at the first field of every other run of lines: the lines
// before it are the file's, and every field of the run a new record's,
// up to the last line of the run (the fields after it take the rest of
// the lost field and those after it, as above).
TEST(ReadUnit, EachRunOfLinesIsLostWholeWhenMemoryRunsOutAtItsStart) {
  const std::string numbered = numbered_unit_file();
  const auto whole = field_values(load(numbered));
  const auto fresh = field_values(UnitRecord());
  const std::pair<int, int> runs[] = {{1, 10},  {11, 17}, {18, 21}, {22, 25}, {26, 29}, {30, 33},
                                      {34, 37}, {38, 41}, {42, 42}, {43, 43}, {44, 44}, {45, 45}};
  for (const std::pair<int, int>& run : runs) {
    const int first = run.first;
    const int last = run.second;
    std::string file = numbered;
    std::size_t start = 0;
    for (int line = 1; line < first; ++line) start = file.find("\r\n", start) + 2;
    // A first field that goes on past a CR needs a buffer of its own.
    file.insert(start, std::string(40, '0') + "\r");
    UnitRecord unit;
    DosTextReader in(file);
    capture_output([&](Streams& s) {
      test::FailingAllocation fail;
      read_unit(unit, in, &s.memory);
      ASSERT_TRUE(fail.failed()) << "line " << first;
    });
    const auto got = field_values(unit);
    for (std::size_t i = 0; i < got.size() && got[i].first <= last; ++i) {
      EXPECT_EQ(got[i], got[i].first < first ? whole[i] : fresh[i])
          << "memory out on line " << first << ": field " << i << " on line " << got[i].first;
    }
  }
}

// A record that held another unit comes out of a load as a new one does:
// every member is the file's or a new record's, whichever units it held
// before, also when a run of fields is lost for want of memory.
TEST(ReadUnit, ARecordLoadedAgainIsAsANewOne) {
  const std::string numbered = numbered_unit_file();
  // Line 46's first field goes on past a CR, so it needs a buffer of its
  // own; with that allocation failing, the run of lines 46 to 66 is lost.
  std::string lost_run = numbered;
  lost_run.insert(lost_run.rfind("4601,"), std::string(40, '0') + "\r");
  const std::string files[] = {
      numbered,
      numbered_unit_file("\n", "7"),
      numbered.substr(0, numbered.size() / 2),  // ends early
      "",
      replace_all(numbered, "\"", ""),  // every string absent
      replace_all(numbered, "\"18.", "\"long enough for a buffer of its own "),
      lost_run,
  };
  auto read = [](UnitRecord& unit, const std::string& file) {
    DosTextReader in(file);
    const bool lose = file.find(std::string(40, '0') + "\r") != std::string::npos;
    capture_output([&](Streams& s) {
      std::optional<test::FailingAllocation> fail;
      if (lose) fail.emplace();
      read_unit(unit, in, &s.memory);
    });
  };
  for (const std::string& before : files) {
    for (const std::string& file : files) {
      UnitRecord fresh;
      read(fresh, file);
      UnitRecord reused;
      read(reused, before);
      read(reused, file);
      EXPECT_TRUE(reused == fresh) << "after " << &before - files << ", file " << &file - files;
    }
  }
}

TEST(LoadUnit, NoMemoryForTheRecordGivesNone) {
  test::TempDir dir;
  std::string name = dir.write("unit.dat", numbered_unit_file());
  CapturedOutput output = capture_output([&](Streams& s) {
    // Every field of this file is read where it stands, so each allocation
    // of the load is the file's, its block's or the record's (a sanitizer's
    // own new[] leaves the block's uncounted).
    int failed = 0;
    for (int skip = 0; skip < 10; ++skip) {
      test::FailingAllocation fail(skip);
      LoadResult loaded = load_unit(name, &s.memory);
      if (!fail.failed()) {
        EXPECT_NE(loaded.unit, nullptr);
        break;
      }
      EXPECT_EQ(loaded.unit, nullptr) << skip;
      EXPECT_EQ(loaded.failure, LoadFailure::kOutOfMemory) << skip;
      ++failed;
    }
    EXPECT_GE(failed, 2);
    test::FailingAllocation fail;
    EXPECT_EQ(load_unit_from_bytes("", &s.memory), nullptr);
  });
  EXPECT_EQ(output.err, "");  // the caller says which file failed
}

TEST(LoadUnit, ByName) {
  test::TempDir dir;
  std::string file = numbered_unit_file();
  std::string name = dir.write("unit.dat", file);
  LoadResult loaded = load_unit(name);
  ASSERT_NE(loaded.unit, nullptr);
  EXPECT_EQ(loaded.failure, LoadFailure::kNone);
  EXPECT_EQ(*loaded.unit, load(file));
  release_unit(std::move(loaded.unit));
  for (const std::string& bad : {dir.path().string(), (dir.path() / "missing.dat").string()}) {
    loaded = load_unit(bad);
    EXPECT_EQ(loaded.unit, nullptr) << bad;
    EXPECT_EQ(loaded.failure, LoadFailure::kCannotOpen) << bad;
    EXPECT_NE(loaded.system_error, 0) << bad;
  }
}

TEST(LoadUnit, AFailedReadGivesNoRecordButAShortFileDoes) {
  const std::string file = numbered_unit_file();
  // Fails in the middle of the file, and in the last line end.
  for (std::size_t cut : {file.size() / 2, file.size() - 1}) {
    LoadResult loaded = load_unit(test::scripted_file(file.substr(0, cut), EIO, 100));
    EXPECT_EQ(loaded.unit, nullptr) << cut;
    EXPECT_EQ(loaded.failure, LoadFailure::kCannotRead) << cut;
    EXPECT_EQ(loaded.system_error, EIO) << cut;
  }
  // A file that shrank while it was read is read to its new end.
  LoadResult loaded = load_unit(test::scripted_file(file.substr(0, file.size() / 2), 0, 100));
  ASSERT_NE(loaded.unit, nullptr);
  EXPECT_EQ(*loaded.unit, load(file.substr(0, file.size() / 2)));
}

// The loader reads a line's run of 16-bit numbers in one pass over the
// reader's stretch; while a mark is left to place, it reads every field on
// its own. On random input, in blocks of any size, both give the same
// record and leave the reader at the same place.
TEST(ReadUnit, ARowOfNumbersReadsAsEachOfItsFieldsOnItsOwn) {
  const std::string pieces[] = {
      "12",   "-7",   " 3", "+",  "0",  "x",    "99999", "1234567890123456789",
      "\r\n", "\r\n", "\n", "\r", "\"", "\x82", "\x82,", std::string(1, '\0'),
      " ",
  };
  std::mt19937 random(28);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 1500);
  // A mark after any text: never placed, it is left to place throughout.
  const std::vector<std::uint64_t> never = {~std::uint64_t{0}};
  auto read = [](const std::string& file, std::size_t block, const std::vector<std::uint64_t>* at) {
    UnitRecord unit;
    DosTextReader in(test::scripted_file(file, 0, block));
    read_unit(unit, in, nullptr, at);
    return std::pair(unit, in.position());
  };
  for (int round = 0; round < 400; ++round) {
    std::string file;
    // Numbers of every form, and as many commas as the rest.
    for (int n = length(random); n > 0; --n) {
      file += random() % 2 == 0 ? std::string(",") : pieces[piece(random)];
    }
    const auto each_on_its_own = read(file, 64 * 1024, &never);
    for (std::size_t block : {1, 7, 64 * 1024}) {
      const auto rows = read(file, block, nullptr);
      ASSERT_TRUE(rows.first == each_on_its_own.first)
          << testing::PrintToString(file) << ", block " << block;
      ASSERT_EQ(rows.second, each_on_its_own.second)
          << testing::PrintToString(file) << ", block " << block;
    }
  }
}

// The loader meets the marks' places with the fields by their count alone,
// not by each field's place: it gives the members that a walk over the
// fields' places gives, for places anywhere in a file (in long fields, on
// the delimiters, after the last field) and in any number.
TEST(ReadUnit, NamesTheMembersWhoseFieldsHoldThePlacesGiven) {
  const std::string file = replace_all(numbered_unit_file(), "\"5.1\"", "\"a long pilot name\"");
  std::vector<std::uint64_t> ends;  // of each field, its delimiter with it
  {
    DosTextReader in(file);
    for (int i = 0; i < kUnitFields; ++i) {
      read_field(in);
      ends.push_back(in.position());
    }
  }
  const std::vector<FieldInfo> fields = unit_fields();
  std::mt19937 random(28);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint64_t> places;
    const int count = round % 7 == 0 ? 0 : static_cast<int>(random() % 12);
    for (int n = 0; n < count; ++n) places.push_back(random() % (file.size() + 20));
    std::sort(places.begin(), places.end());
    std::vector<std::string> expected;
    std::uint64_t start = 0;
    for (int i = 0; i < kUnitFields; ++i) {
      auto first = std::lower_bound(places.begin(), places.end(), start);
      if (first != places.end() && *first < ends[i]) expected.push_back(member_name(fields[i]));
      start = ends[i];
    }
    UnitRecord unit;
    DosTextReader in(file);
    std::vector<std::string> got;
    read_unit(unit, in, nullptr, &places, &got);
    EXPECT_EQ(got, expected) << "round " << round;
  }
}

// The members whose field held a character that code page 932 lacks, in
// file order, alike from a file and from bytes in memory, past the
// reader's first block too: neither a 〓 of the file's own nor a
// character after the last field is one.
TEST(LoadUnit, NamesTheMembersThatHeldACharacterTheCodePageLacks) {
  if (!Cp932Encoder().available()) GTEST_SKIP() << "this system has no code page 932 converter";
  std::string file = test::numbered_unit_file();
  auto put = [&](std::string_view from, std::string_view to) {
    file.replace(file.find(from), from.size(), to);
  };
  put("\"5.1\"", "\"神崎アキラ" + std::string(DosTextReader::kBlockSize, 'x') + "🚀\"");
  put(",502,", ",502🚀,");
  put("\"5.3\"", "\"〓\"");
  file += "\"𠮷\"\r\n";
  const std::vector<std::string> expected = {"pilot_name", "pilot_age"};

  InputReading from_file;
  LoadResult loaded = load_unit(std::make_unique<test::ScriptedFile>(file), nullptr, nullptr,
                                InputEncoding::kAuto, &from_file);
  ASSERT_TRUE(loaded.unit);
  EXPECT_EQ(from_file.replaced, 3);
  EXPECT_EQ(from_file.replaced_members, expected);

  InputReading from_bytes;
  ASSERT_TRUE(load_unit_from_bytes(file, nullptr, InputEncoding::kAuto, &from_bytes));
  EXPECT_EQ(from_bytes.replaced_members, expected);
}

}  // namespace
}  // namespace qm
