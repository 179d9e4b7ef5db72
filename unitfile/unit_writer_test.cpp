#include "unitfile/unit_writer.h"
#include "platform/sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_text_sink.h"
#include "sjis/literal.h"
#include "support/generated_units.h"
#include "support/scripted_file.h"
#include "support/temp_dir.h"
#include "support/unit_files.h"
#include "support/writer_property.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/field_writer.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

using test::numbered_unit_file;

std::string saved(const UnitRecord& unit) {
  StringSink file;
  DosTextSink dos(file);
  EXPECT_EQ(save_unit(unit, dos), std::nullopt);
  return file.text;
}

UnitRecord load(std::string_view bytes) {
  std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(bytes);
  return unit ? *unit : UnitRecord();
}

// A file of the standard form with one line replaced.
std::string with_line(int number, std::string_view text) {
  std::string file = numbered_unit_file();
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
  std::size_t end = file.find("\r\n", start);
  return file.replace(start, end - start, text);
}

std::string line_of(const std::string& file, int number) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
  return file.substr(start, file.find("\r\n", start) - start);
}

TEST(SaveUnit, StandardFileRoundTripsByteForByte) {
  std::string file = numbered_unit_file();
  EXPECT_EQ(saved(load(file)), file);
}

TEST(SaveUnit, WritesPlainForms) {
  UnitRecord unit = load(with_line(1, "  +12000 ,-500x"));
  unit.pilot_name = std::nullopt;
  unit.pilot_gender = "";
  unit.frame_weight = -3;
  std::string file = saved(unit);
  EXPECT_EQ(line_of(file, 1), "12000,-500");
  // An absent text is written as the empty one: nothing is invented.
  EXPECT_EQ(line_of(file, 5), "\"\",502,\"\",504,505,506,507,508,509");
  EXPECT_EQ(line_of(file, 9).substr(0, 12), "\"9.1\",902,-3");
  // A 16-bit field keeps 16 bits; blanks around the quotes go; the
  // dropped field of line 59 becomes 0.
  EXPECT_EQ(line_of(saved(load(with_line(4, "70000"))), 4), "4464");
  EXPECT_EQ(line_of(saved(load(with_line(2, " \"a b\"  "))), 2), "\"a b\"");
  EXPECT_EQ(line_of(saved(load(numbered_unit_file("\r\n", "\"x\""))), 59),
            "\"59.1\",\"59.2\",59000003,\"59.4\",0");
  // Nothing the file does not hold is written: 67 lines, each ended.
  EXPECT_EQ(saved(UnitRecord()), saved(load("")));
  EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
}

TEST(SaveUnit, AWrittenRecordReadsBackMemberForMember) {
  auto reloaded = [](const UnitRecord& unit) { return load(saved(unit)); };
  UnitRecord unit = load(numbered_unit_file());

  UnitRecord kept = unit;
  kept.pilot_name = std::nullopt;  // comes back empty: no "(null)", no weapon
  kept.slots[1].name = std::nullopt;
  kept.mechanic_name = "";
  kept.frame_name = "a,b\nc";
  kept.md_name = "x\"\"y";
  kept.engine_name = "a\"b\"c,d";  // a pair of quotes before the comma
  // Both faults below at once cancel: the quote that a lone lead byte
  // swallows is the one that would have left the stretch open.
  kept.mech_name = "a\"b\x83";
  UnitRecord back = reloaded(kept);
  EXPECT_EQ(back, as_written(kept));
  EXPECT_EQ(back.pilot_name, "");
  EXPECT_EQ(members_that_differ(kept, back), std::vector<std::string>{});
  // Where a member does differ, it is named.
  back.slots[2].hit[4] = 1;
  EXPECT_EQ(members_that_differ(kept, back), std::vector<std::string>{"slots[2].hit[4]"});
}

// Reading a file back field by field, keeping no text, names exactly the
// members that loading it would give other values, in reads of any size.
TEST(SaveUnit, AFileReadBackFieldByFieldDiffersWhereItsLoadDoes) {
  using namespace std::string_literals;
  UnitRecord unit = load(numbered_unit_file());
  unit.pilot_name = std::nullopt;  // expected back as ""
  unit.spare_02_1 = "a,b";
  unit.md_name = "p\nq";            // a line end, after the lines changed below
  unit.mechanic_name = "x\"\"y  ";  // blanks the closing quote keeps
  unit.mech_name = "機体"_sj;
  unit.total_weight = 4464;  // a 16-bit member, which 70000 gives as well
  const std::string file = saved(unit);
  auto with_line = [&](int number, std::string_view text) {
    std::size_t start = 0;
    for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
    return std::string(file).replace(start, file.find("\r\n", start) - start, text);
  };
  struct Case {
    std::string file;
    std::string first;  // the first member that differs: "" for none
  };
  const Case cases[] = {
      {file, ""},
      {with_line(1, "  +1000001 ,\t-1000002x"), "cash"},
      {with_line(1, "1000001,- 1000002"), "cash"},
      {with_line(1, "1000001,+-1000002"), "cash"},
      {with_line(1, "1000001,  +1000002 \"\""), ""},
      {with_line(1, "4294967297,99999999999"), "mech_price"},
      {with_line(4, "70000"), ""},
      {with_line(4, "4465"), "total_weight"},
      {with_line(2, " \"a,b\"  "), ""},
      {with_line(2, "x \"a,b\"  "), ""},
      {with_line(2, "x\"a,b\" y"), "spare_02_1"},
      {with_line(2, "\"a,b"), "spare_02_1"},
      {with_line(2, "\"a,b "), "spare_02_1"},
      {with_line(2, "\"a,b \x00\""s), "spare_02_1"},
      {with_line(2, "\"a,b\"\"z"), "spare_02_1"},
      {with_line(2, "\"a,b\" \"  "), "spare_02_1"},
      {with_line(2, "\"a,bd\""), "spare_02_1"},
      {with_line(2, "\"a,\""), "spare_02_1"},
      {with_line(2, "a,b"), "spare_02_1"},
      {with_line(3, "\"  "), "spare_03_1"},
      {with_line(3, "\"\x00\""s), "spare_03_1"},
      {with_line(3, ""), "spare_03_1"},
      {file.substr(0, file.size() / 2), "slots[2].s_rating"},
      {file.substr(0, 10) + "\x1A" + file.substr(10), "cash"},
      {"", "mech_price"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> loaded = members_that_differ(unit, load(c.file));
    EXPECT_EQ(loaded.empty() ? "" : loaded.front(), c.first) << c.file.substr(0, 40);
    for (std::size_t block = 1; block <= 7; block += 3) {
      DosTextReader in(test::scripted_file(c.file, 0, block), block);
      EXPECT_EQ(members_that_read_back_otherwise(unit, in), loaded)
          << c.file.substr(0, 40) << " in blocks of " << block;
    }
    DosTextReader whole(c.file);
    EXPECT_EQ(members_that_read_back_otherwise(unit, whole), loaded) << c.file.substr(0, 40);
  }
}

TEST(SaveUnit, RefusesEveryTextTheFileCannotHoldAndWritesNothing) {
  using namespace std::string_literals;
  struct Case {
    void (*change)(UnitRecord&);
    std::string message;
  };
  const Case cases[] = {
      {[](UnitRecord& u) { u.pilot_name = "ab\0cd"s; },
       "pilot_name (5:1) holds a NUL byte, which would end the field there: the unit is not "
       "written"},
      {[](UnitRecord& u) { u.slots[2].name = std::string(1, '\x1A'); },
       "slots[2].name (26:1) holds the byte 0x1A, which would end the file there: the unit is not "
       "written"},
      // An odd number of quotes leaves the reader inside a quoted stretch, a
      // lone lead byte at the end takes the closing quote as its second
      // byte, and a comma between two quotes of the text stands outside the
      // stretch: either way every later field shifts. Each text is named,
      // in file order.
      {[](UnitRecord& u) {
         u.mech_name = "x\"y";
         u.pilot_name = "ab\x82";
         u.mechanic_name = "a\"b,c\"d";
       },
       "pilot_name (5:1) ends in a lead byte without its second byte, which would take the "
       "closing quote and shift every later field; mech_name (50:1) holds an odd number of "
       "double quotes, which would shift every later field; mechanic_name (59:2) holds a comma "
       "or a line end after an odd number of double quotes, which would end the field there and "
       "shift every later field: the unit is not written"},
  };
  for (const Case& c : cases) {
    UnitRecord unit = load(numbered_unit_file());
    c.change(unit);
    StringSink file;
    std::optional<SaveError> error = save_unit(unit, file);
    ASSERT_TRUE(error) << c.message;
    EXPECT_EQ(error->message, c.message);
    EXPECT_FALSE(error->texts.empty());
    EXPECT_EQ(file.text, "") << c.message;
  }
}

TEST(FieldWriter, CommasBetweenTheFieldsOfALineOnly) {
  StringSink out;
  FieldWriter writer(out);
  writer.write(std::int32_t{-7});
  writer.write(Text("ab"));
  writer.end_line();
  writer.write(std::int16_t{3});
  writer.write(Text());
  EXPECT_EQ(out.text, "-7,\"ab\"\n3,\"\"");
  // A line left open belongs to its writer: another starts its own.
  StringSink other;
  FieldWriter fresh(other);
  fresh.write(std::int16_t{1});
  EXPECT_EQ(other.text, "1");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The rule, and the loader itself, agree on every case.
TEST(TextReadsBack, MatchesWhatTheLoaderReads) {
  struct Case {
    std::string_view text;
    bool back;
  };
  const Case cases[] = {
      {"", true},           {"a,b\nc", true}, {"a\"b\"c", true},    {"a\"\"b,c", true},
      {"a\"b,c\"d", false}, {"a\"b", false},  {"a\"b\nc\"", false}, {"a\"\x82", true},
      {"\x82", false},      {"\x82\"", true}, {"\x82,", true},      {"\"\"\"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_reads_back(c.text), c.back) << c.text;
    // Written by the field writer itself, past the refusal of save_unit.
    StringSink file;
    FieldWriter writer(file);
    writer.write(Text(std::string(c.text)));
    writer.write(std::int16_t{7});
    std::string bytes = numbered_unit_file();
    bytes.replace(bytes.find("\"5.1\",502"), 10, file.text);
    UnitRecord back = load(bytes);
    EXPECT_EQ(back.pilot_name == std::string(c.text) && back.pilot_age == 7, c.back) << c.text;
  }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// load -> save either refuses with every text it cannot hold named, or
// gives a file that loads back member for member: for units of every
// family of the generator and every input the unit fuzz target keeps.
TEST(WriterProperty, EveryUnitIsRefusedWithItsTextsNamedOrReadsBackWhole) {
  for (test::UnitFamily family : test::kUnitFamilies) {
    int refused = 0;
    for (std::uint32_t i = 1; i <= 300; ++i) {
      const std::string file = test::generated_unit_file(family, i);
      for (InputEncoding encoding : {InputEncoding::kAuto, InputEncoding::kShiftJis}) {
        std::optional<std::string> fault = test::writer_fault(file, encoding);
        EXPECT_EQ(fault, std::nullopt) << "family " << static_cast<int>(family) << ", unit " << i;
      }
      std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(file);
      refused += unit && !test::unwritable_places(*unit).empty() ? 1 : 0;
    }
    // Well-formed units are all written; the hostile families reach the
    // refusal too.
    if (family == test::UnitFamily::kWellFormed || family == test::UnitFamily::kAbsentTexts) {
      EXPECT_EQ(refused, 0);
    } else {
      EXPECT_GT(refused, 0) << static_cast<int>(family);
    }
  }
  for (const char* folder : {"/fuzz/regressions/unit", "/examples", "/tests/cli/fixtures"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QMVIEW_SOURCE_DIR) + folder)) {
      EXPECT_EQ(test::writer_fault(test::read_file(entry.path())), std::nullopt) << entry.path();
    }
  }
}

}  // namespace
}  // namespace qm
