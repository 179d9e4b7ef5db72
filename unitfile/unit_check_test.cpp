/*
 * Tests the unit file checker by feeding it whole files, as bytes or through a path, and comparing
 * the findings that come back. Most inputs start from one sample file split into lines: a table
 * entry damages a fresh copy of those lines, glues them together again and names the findings that
 * must result. The first table demands the exact list and repeats each check with short reads; the
 * second, about text encodings, compares places, levels and parts of messages. The remaining tests
 * cover units without findings, files that cannot be opened or read, where reading stops, and
 * memory running out.
 */
#include "unitfile/unit_check.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/cp932_decoder.h"
#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "sjis/literal.h"
#include "sjis/utf8_sink.h"
#include "support/failing_allocation.h"
#include "support/scripted_file.h"
#include "support/temp_dir.h"
#include "support/unit_files.h"

namespace qm {
namespace {

// Puts line, field, level and message of each finding into one text, so a single string comparison
// covers the number of findings, their order and their contents, and a failure prints both lists
// in readable form. No findings give an empty string.
std::string show(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += std::to_string(f.line) + ":" + std::to_string(f.field) + ": " +
            std::string(level_name(f.level)) + ": " + f.message + "\n";
  }
  return text;
}

TEST(CheckUnit, SampleUnitsAndTheWritersFormHaveNoFinding) {
  int count = 0;
  // QMVIEW_SOURCE_DIR is joined to the literal after it by the preprocessor's string
  // concatenation, so the build must define it as a quoted string.
  for (const auto& entry : std::filesystem::directory_iterator(QMVIEW_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".dat") continue;
    ++count;
    FileCheck check = check_unit_file(entry.path().string());
    // This has to stop the test before the findings are looked at: a load that fails also comes
    // back with an empty list, so an unreadable sample would otherwise pass as one without
    // findings.
    ASSERT_EQ(check.failure, LoadFailure::kNone) << entry.path();
    EXPECT_EQ(show(check.findings), "") << entry.path();
  }
  // Without a lower bound the loop would pass just as well in a directory that holds no .dat file.
  EXPECT_GE(count, 2);
  EXPECT_EQ(show(check_unit_bytes(test::numbered_unit_file())), "");
  // A DOS end-of-file mark as the last byte is how DOS ends text.
  EXPECT_EQ(show(check_unit_bytes(test::numbered_unit_file() + "\x1A")), "");
}

TEST(CheckUnit, FileThatCannotBeOpenedOrReadGivesNoFindings) {
  test::TempDir dir;
  // The second name is the directory itself: it exists, yet it has to be told as a file that
  // cannot be opened, not as one that fails while it is read.
  for (const std::string& name : {(dir.path() / "missing.dat").string(), dir.path().string()}) {
    FileCheck check = check_unit_file(name);
    EXPECT_EQ(check.failure, LoadFailure::kCannotOpen) << name;
    EXPECT_NE(check.system_error, 0) << name;
  }
  // What was read before the failure held a finding; it is not the file's.
  FileCheck check = check_unit_file(test::scripted_file("1,2,3\r\n", EIO));
  // The scripted file delivers one line and then fails with EIO. The error number must come
  // through unchanged, and the findings already gathered from "1,2,3" must be dropped.
  EXPECT_EQ(check.failure, LoadFailure::kCannotRead);
  EXPECT_EQ(check.system_error, EIO);
  EXPECT_TRUE(check.findings.empty());
  // A file that ends early is checked as far as it goes.
  check = check_unit_file(test::scripted_file("1,2,3\r\n"));
  EXPECT_EQ(check.failure, LoadFailure::kNone);
  EXPECT_FALSE(check.findings.empty());
}

// The lines of a sample unit, without their CR LF.
std::vector<std::string> sample_lines() {
  std::string bytes = test::read_file(QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat");
  std::vector<std::string> lines;
  // Relies on every line of the sample, the last one included, ending in CR LF: `end` is used
  // without a test for a search that found nothing. Stepping over both bytes of the pair puts `at`
  // on the start of the next line, or on the size of the file, which ends the loop.
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Writes the line end after the last line too, so the undamaged lines give back the sample byte
// for byte. Cases that want a file without a final line end cut the last two bytes off afterwards,
// which is right only for the default CR LF.
std::string joined(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + std::string(end);
  return bytes;
}

// Replaces the first `from` in the line, which must hold it.
void replace(std::string& line, std::string_view from, std::string_view to) {
  std::size_t at = line.find(from);
  // A fatal assertion leaves only this function, not the test that called it: the line then stays
  // undamaged, the failure is recorded, and the case goes on to report findings that do not match.
  ASSERT_NE(at, std::string::npos) << from;
  line.replace(at, from.size(), to);
}

struct Case {
  const char* name;
  // Gets the lines by reference and may change them in place; what counts as the damaged file is
  // the returned string, which need not be made from the lines at all.
  std::function<std::string(std::vector<std::string>&)> damage;
  std::vector<Finding> findings;  // all of them, whole
};

// Lines of the sample (blue_falcon.dat) the cases damage:
//   1  48000,3250
//   5  "<pilot>",24,"<gender>",12,8,5,18,27,31
//   9  "<frame>",5,60,0,40,60,0,80,0,120
//   14 "",4,10,6,6,8,8,0,2
TEST(CheckUnit, DamagedCopiesGiveExactlyTheirFindings) {
  const Case cases[] = {
      {"a comma removed on line 14",
       [](auto& l) {
         replace(l[13], "10,6", "106");
         return joined(l);
       },
       {{14, 9,
         "line 14 has 8 fields where the layout has 9: the viewer fills "
         "armor_unit_weight (14:9) from the next field in the file; from the next line "
         "on the viewer reads each field into the member 1 place before its own"}}},
      {"a field added on line 9",
       [](auto& l) {
         // One field too many moves all that follow by one, so the 367th field read is the one at
         // 67:5. The one at 67:6 is left over, which gives the second finding, a warning.
         l[8] += ",7";
         return joined(l);
       },
       {{9, 11,
         "line 9 has 11 fields where the layout has 10: the viewer reads this field as "
         "spare_10_1 (10:1); from the next line on the viewer reads each field into the "
         "member 1 place after its own"},
        {67, 6, "bytes after the 367th field: the viewer reads no further than that field",
         Level::kWarning}}},
      {"a line end inside a string, then a field added on line 9",
       [](auto& l) {
         l[1] = "\"a\r\nb\"";
         l[8] += ",7";
         return joined(l);
       },
       {{2, 1,
         "a line end inside the quotes of a string: the viewer reads lines 2 to 3 as one line, "
         "and spare_02_1 holds the line end",
         Level::kWarning},
        {10, 11,
         "line 9 has 11 fields where the layout has 10: the viewer reads this field as "
         "spare_10_1 (10:1); from the next line on the viewer reads each field into the "
         "member 1 place after its own"},
        {68, 6, "bytes after the 367th field: the viewer reads no further than that field",
         Level::kWarning}}},
      {"two lines that make up for each other",
       [](auto& l) {
         l[8] += ",7";
         replace(l[13], "10,6", "106");
         return joined(l);
       },
       {{9, 11,
         "line 9 has 11 fields where the layout has 10: the viewer reads this field as "
         "spare_10_1 (10:1); from the next line on the viewer reads each field into the "
         "member 1 place after its own"},
        {14, 9,
         "line 14 has 8 fields where the layout has 9: the viewer fills "
         "armor_unit_weight (14:9) from the next field in the file; the fields after "
         "this line are in place again"}}},
      {"a lone quote in a name",
       [](auto& l) {
         // Offset 3 lies behind the opening quote and two bytes of the name, so a two-byte
         // character at its start stays whole. One quote more turns the quoting inside out: the
         // stretches between strings, with their commas and line ends, now count as quoted, so
         // nothing ends the field before the end of the file.
         l[4] = l[4].substr(0, 3) + "\"" + l[4].substr(3);
         return joined(l);
       },
       {{5, 1,
         "a quote without a partner: the quoted stretch it opens runs to the end of the "
         "file, so the viewer reads lines 5 to 67 as one field, pilot_name; pilot_age "
         "(5:2) and every later member read as 0 or absent"}}},
      {"two stray quotes",
       [](auto& l) {
         // The quote opened at 9:2 is closed at the end of 10:1. The nine fields 9:2 to 9:10 and
         // the one at 10:1 are thus read as a single field, ten in place of one, which gives the
         // shift of 9 places.
         replace(l[8], ",5,", ",\"5,");
         replace(l[9], "0,0", "0\",0");
         return joined(l);
       },
       {{9, 2,
         "quotes that do not pair up: the quoted stretch opened on line 9 runs to line "
         "10, so the viewer reads lines 9 to 10 as one field, frame_evade; from the next "
         "line on the viewer reads each field into the member 9 places before its own"}}},
      {"stray quotes that leave the fields in place",
       [](auto& l) {
         replace(l[8], ",120", ",\"120");
         replace(l[9], "0,", "0\",7,");
         return joined(l);
       },
       {{9, 10,
         "quotes that do not pair up: the quoted stretch opened on line 9 runs to line "
         "10, so the viewer reads lines 9 to 10 as one field, torso_durability"}}},
      {"0x1A on line 30",
       [](auto& l) {
         l[29] = "\x1A" + l[29];
         return joined(l);
       },
       {{30, 1,
         "a byte 0x1A, the DOS end-of-file mark, before the end of the file: the viewer "
         "reads nothing after it; slots[3].name (30:1) and every later member read as 0 "
         "or absent"}}},
      {"0x1A before the last field",
       [](auto& l) {
         const std::size_t last = l[66].rfind(',') + 1;
         l[66] = l[66].substr(0, last) + "\x1A" + l[66].substr(last);
         return joined(l);
       },
       {{67, 6,
         "a byte 0x1A, the DOS end-of-file mark, before the end of the file: the viewer "
         "reads nothing after it; slots[5].s_28 (67:6) read as 0 or absent"}}},
      {"a 16-bit field of 70000",
       [](auto& l) {
         replace(l[8], ",60,", ",70000,");
         return joined(l);
       },
       {{9, 3,
         "70000 is outside the range of a 16-bit member, -32768 to 32767: the viewer "
         "reads frame_weight as 4464"}}},
      {"a 32-bit field of 99999999999",
       [](auto& l) {
         // The low 32 bits are kept: 99999999999 - 23 * 4294967296 = 1215752191.
         replace(l[0], "48000", "99999999999");
         return joined(l);
       },
       {{1, 1,
         "99999999999 is outside the range of a 32-bit member, -2147483648 to "
         "2147483647: the viewer reads mech_price as 1215752191"}}},
      {"numbers below the range and too long for 64 bits",
       [](auto& l) {
         // The first number is one below the range and wraps to the top: -2147483649 + 4294967296
         // = 2147483647. The second does not fit even 64 bits, so the message gives its count of
         // digits in place of the number, yet the value read is still its remainder modulo 2^32,
         // 1661992959.
         l[0] = "-2147483649,99999999999999999999";
         return joined(l);
       },
       {{1, 1,
         "-2147483649 is outside the range of a 32-bit member, -2147483648 to 2147483647: the "
         "viewer reads mech_price as 2147483647"},
        {1, 2,
         "a number of 20 digits is outside the range of a 32-bit member, -2147483648 to "
         "2147483647: the viewer reads cash as 1661992959"}}},
      {"blanks, a tab and a sign before numbers, and blanks after, which read as meant",
       [](auto& l) {
         l[0] = " \t48000 , +3250\t";
         return joined(l);
       },
       {}},
      {"1x",
       [](auto& l) {
         replace(l[8], ",60,", ",1x,");
         return joined(l);
       },
       {{9, 3, "bytes after the number: the viewer reads frame_weight as 1"}}},
      {"the file cut after line 40",
       [](auto& l) {
         l.resize(40);
         return joined(l);
       },
       {{41, 1,
         "the file ends after line 40, where the layout has 67 lines; slots[5].s_35 "
         "(41:1) and every later member read as 0 or absent"}}},
      {"LF line ends",
       [](auto& l) { return joined(l, "\n"); },
       {{1, 2,
         "a line feed without a CR before it: the viewer takes it for a line end all the "
         "same (67 of the 67 line ends read are like it)",
         Level::kWarning}}},
      {"CR line ends",
       [](auto& l) { return joined(l, "\r"); },
       {{1, 2,
         "a CR without a line feed after it: the viewer does not take it for a line end "
         "but keeps it as a byte of the field, and the lines about it run together (67 "
         "such CRs read); slots[5].hit_bonus (40:10) and every later member read as 0 or "
         "absent"}}},
      {"no line end after line 67",
       [](auto& l) {
         std::string bytes = joined(l);
         bytes.resize(bytes.size() - 2);
         return bytes;
       },
       {{67, 6, "no line end at the end of the file: the viewer reads the last line all the same",
         Level::kWarning}}},
      {"a file missing its last two fields, without a line end",
       [](auto& l) {
         replace(l[66], "0,20,0,0,0,0", "0,20,0,0");
         std::string bytes = joined(l);
         bytes.resize(bytes.size() - 2);
         return bytes;
       },
       {{67, 4, "no line end at the end of the file: the viewer reads the last line all the same",
         Level::kWarning},
        {67, 5,
         "line 67 has 4 fields where the layout has 6: the viewer fills slots[4].s_28 (67:5) "
         "from the next field in the file; slots[4].s_28 (67:5) and every later member read as "
         "0 or absent"}}},
      {"CRs without a line feed on lines 5 and 9",
       [](auto& l) {
         l[4] += "\r";
         l[8] += "\r";
         return joined(l);
       },
       {{5, 9,
         "a CR without a line feed after it: the viewer does not take it for a line end but "
         "keeps it as a byte of the field, and the lines about it run together (2 such CRs "
         "read)"}}},
      {"bytes after a number on a melee slot's line",
       [](auto& l) {
         replace(l[41], "7,5,1", "7x,5,1");
         return joined(l);
       },
       {{42, 1, "bytes after the number: the viewer reads slots[6].hit[0] as 7"}}},
      {"a blank line after line 67",
       [](auto& l) { return joined(l) + "\r\n"; },
       {{68, 1, "bytes after the 367th field: the viewer reads no further than that field",
         Level::kWarning}}},
      {"texts and numbers out of place",
       [](auto& l) {
         // None of the four replacements changes the number of commas on its line, so each field
         // stays in its place and every finding is about one field's own contents.
         replace(l[4], ",24,", ",\"24\",");   // 5:2, a number
         replace(l[8], ",5,", ",,");          // 9:2, a number
         replace(l[13], "\"\",", "4,");       // 14:1, a string
         replace(l[13], ",8,0,", ",8,abc,");  // 14:8, a number
         return joined(l);
       },
       {{5, 2, "a string where the layout has a number: the viewer reads pilot_age as 0"},
        {9, 2, "an empty field where the layout has a number: the viewer reads frame_evade as 0",
         Level::kWarning},
        {14, 1, "a number where the layout has a string: the viewer reads spare_14_1 as absent"},
        {14, 8, "not a number: the viewer reads spare_14_8 as 0"}}},
      {"a string without quotes, and bytes about the quotes",
       [](auto& l) {
         l[1] = "abc";    // 2:1
         l[2] = "x\"\"";  // 3:1
         l[49] += "y";    // 50:1
         return joined(l);
       },
       {{2, 1, "a string without quotes: the viewer reads spare_02_1 as absent"},
        {3, 1,
         "bytes before the opening quote: the viewer drops them and reads spare_03_1 "
         "from the quote on"},
        {50, 1,
         "bytes after the closing quote: the viewer keeps all but the last of those "
         "bytes in mech_name"}}},
      {"a line end inside the quotes of a string",
       [](auto& l) {
         // Unlike a stray quote, this leaves the quotes in pairs and the fields in number, so
         // nothing shifts and a single warning is all that may come.
         l[4] = l[4].substr(0, 3) + "\r\n" + l[4].substr(3);
         return joined(l);
       },
       {{5, 1,
         "a line end inside the quotes of a string: the viewer reads lines 5 to 6 as one "
         "line, and pilot_name holds the line end",
         Level::kWarning}}},
      {"a lead byte before a comma and a lead byte at a line end",
       [](auto& l) {
         replace(l[12], "\",", "\"\x88,");  // 13:1, the comma taken
         l[16] += "\x88";                   // 17:4, the line end taken
         return joined(l);
       },
       {{13, 1,
         "a lead byte without its second byte: the viewer takes the comma after it for "
         "the second byte, and the field runs on past it; from the next line on the "
         "viewer reads each field into the member 1 place before its own"},
        {17, 4,
         "a lead byte without its second byte: the viewer takes the line end after it "
         "for the second byte, and the field runs on into line 18; from the next line "
         "on the viewer reads each field into the member 2 places before its own"}}},
      {"a NUL byte in a number",
       [](auto& l) {
         // The length of 6 is needed because the literal holds a NUL: built without it, the string
         // would end after ",60" and lose the comma that closes the field.
         replace(l[8], ",60,", std::string(",60\0x,", 6));
         return joined(l);
       },
       {{9, 3, "a NUL byte: the viewer ignores the rest of this field"}}},
      {"an empty file",
       [](auto&) { return std::string(); },
       {{1, 1, "the file is empty: the viewer reads every member as 0 or absent"}}},
      {"a shift made up for on line 67, and no line end after it",
       [](auto& l) {
         l[65] += ",7";
         l[66] = "0,20,0,0,0";
         std::string bytes = joined(l);
         bytes.resize(bytes.size() - 2);
         return bytes;
       },
       {{66, 2,
         "line 66 has 2 fields where the layout has 1: the viewer reads this field as "
         "slots[0].s_28 (67:1); from the next line on the viewer reads each field into "
         "the member 1 place after its own"},
        {67, 5,
         "no line end at the end of the file: the viewer reads the last line all the "
         "same",
         Level::kWarning},
        {67, 6,
         "line 67 has 5 fields where the layout has 6: the viewer fills slots[5].s_28 "
         "(67:6) from the next field in the file"}}},
      {"a lead byte at the end of the file",
       [](auto& l) {
         // The byte 0x88 replaces the final CR LF and so touches three rules at once: a lead byte
         // with nothing after it, a byte behind a number, and a file without a last line end. All
         // three findings share one place, so their order is checked here as well.
         std::string bytes = joined(l);
         bytes.resize(bytes.size() - 2);
         return bytes + "\x88";
       },
       {{67, 6, "a lead byte at the end of the file, without its second byte"},
        {67, 6, "bytes after the number: the viewer reads slots[5].s_28 as 0"},
        {67, 6,
         "no line end at the end of the file: the viewer reads the last line all the "
         "same",
         Level::kWarning}}},
      {"a lead byte before the closing quote",
       [](auto& l) {
         // The swallowed quote leaves the string open, and from there the quoting is inside out to
         // the end of the file. The cause and its effect are told as two findings at the same
         // place.
         replace(l[12], "\",", "\x88\",");
         return joined(l);
       },
       {{13, 1,
         "a lead byte without its second byte: the viewer takes the quote after it for "
         "the second byte, so that quote neither opens nor closes a string"},
        {13, 1,
         "a quote without a partner: the quoted stretch it opens runs to the end of the "
         "file, so the viewer reads lines 13 to 67 as one field, engine_name; "
         "engine_weight (13:2) and every later member read as 0 or absent"}}},
      {"a lead byte before a byte that cannot follow it",
       [](auto& l) {
         // The byte 0x7F lies in the gap of the Shift-JIS second bytes, which run from 0x40 to
         // 0x7E and from 0x80 to 0xFC. The quote after it is not swallowed, so the string closes
         // as usual and no shift follows.
         replace(l[12], "\",", "\x88\x7F\",");
         return joined(l);
       },
       {{13, 1,
         "a lead byte followed by 0x7F, which cannot be a second byte: the viewer takes "
         "the two bytes for one character"}}},
      {"bytes on both sides of the quotes",
       [](auto& l) {
         // Stray bytes stand on both sides, but the field gets one finding only, the one about the
         // bytes behind the closing quote.
         l[1] = "x\"ab\"y";
         return joined(l);
       },
       {{2, 1,
         "bytes after the closing quote: the viewer keeps all but the last of those "
         "bytes in spare_02_1"}}},
      {"two lead bytes without their second byte in one field",
       [](auto& l) {
         // Each of the two lead bytes takes the blank after it. The field gets one finding for the
         // first, and the second is only counted in its message.
         replace(l[12], "\",", "\x88 \x88 \",");
         return joined(l);
       },
       {{13, 1,
         "a lead byte followed by 0x20, which cannot be a second byte: the viewer takes "
         "the two bytes for one character (1 such byte more in this field)"}}},
      {"an empty field where the layout has a string",
       [](auto& l) {
         l[1] = "";
         return joined(l);
       },
       {{2, 1,
         "an empty field where the layout has a string: the viewer reads spare_02_1 as "
         "absent",
         Level::kWarning}}},
      {"bytes after the 367th field, which ends the file",
       [](auto& l) {
         // The 367th field is complete before the mark, so neither the 0x1A nor the missing line
         // end gets a finding of its own; both belong to the bytes that are not read.
         std::string bytes = joined(l);
         bytes.resize(bytes.size() - 2);
         return bytes + "\x1A" + "more";
       },
       {{67, 6, "bytes after the 367th field: the viewer reads no further than that field",
         Level::kWarning}}},
      {"a comma after the 367th field, and no line end",
       [](auto& l) {
         std::string bytes = joined(l);
         bytes.resize(bytes.size() - 2);
         return bytes + ",";
       },
       {{67, 6,
         "a comma after the 367th field, and no line end: the viewer reads the last "
         "line all the same",
         Level::kWarning}}},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, since the damage changes the lines in place and would otherwise
    // carry over into the next case.
    std::vector<std::string> lines = sample_lines();
    ASSERT_EQ(lines.size(), 67u);
    std::string bytes = c.damage(lines);
    std::vector<Finding> findings = check_unit_bytes(bytes);
    EXPECT_EQ(show(findings), show(c.findings)) << c.name;
    // The same read three bytes at a time, so that fields, CR LF pairs
    // and lone CRs fall across reads.
    FileCheck small = check_unit_file(test::scripted_file(bytes, 0, 3));
    EXPECT_EQ(show(small.findings), show(c.findings)) << c.name << ", in reads of 3 bytes";
  }
}

// A finding's place, level and some parts of its message.
struct Expected {
  int line;
  int field;
  std::vector<std::string> parts;  // each somewhere in the message
  Level level = Level::kError;
};

constexpr Level kWarning = Level::kWarning;

// Code page 932 text as UTF-8, with the system's table; the text holds
// no control character but line feed and CR, which go through as they are.
std::string to_utf8(std::string_view cp932) {
  std::string utf8;
  std::size_t start = 0;
  // Runs one step past the last byte so that the piece after the last line end is converted too;
  // the test against size() comes first and keeps that step from reading out of range. Looking at
  // single bytes cannot split a character, as CR and line feed are below the range of second bytes
  // in code page 932.
  for (std::size_t i = 0; i <= cp932.size(); ++i) {
    if (i < cp932.size() && cp932[i] != '\r' && cp932[i] != '\n') continue;
    StringSink piece;
    {
      // The inner block ends the sink's life before `piece.text` is read, so output it might hold
      // back until its destructor would be included.
      Utf8Sink sink(piece);
      sink.write(cp932.substr(start, i - start));
    }
    utf8 += piece.text;
    if (i < cp932.size()) utf8 += cp932[i];
    start = i + 1;
  }
  return utf8;
}

// What an editor makes of a unit: UTF-8, LF, a byte-order mark, a
// character that code page 932 lacks; and a number typed in full-width.
TEST(CheckUnit, EditorsCopiesGiveWarningsAndWhatTheViewerMisreadsErrors) {
  if (!Cp932Decoder().available()) GTEST_SKIP() << "this system has no code page 932 converter";
  struct EncodingCase {
    const char* name;
    std::function<std::string(std::vector<std::string>&)> damage;
    InputEncoding encoding;
    // An empty list does not mean that no finding is expected: the loop below then asks for at
    // least one, and for none that mentions UTF-8.
    std::vector<Expected> findings;
  };
  const InputEncoding automatic = InputEncoding::kAuto;
  const EncodingCase cases[] = {
      {"UTF-8, LF",
       [](auto& l) { return to_utf8(joined(l, "\n")); },
       automatic,
       {{0,
         0,
         {"UTF-8 where the game's own tools read Shift-JIS", "well-formed UTF-8 throughout"},
         kWarning},
        {1, 2, {"a line feed without a CR", "67 of the 67 line ends"}, kWarning}}},
      {"UTF-8, CR LF, a byte-order mark",
       [](auto& l) { return "\xEF\xBB\xBF" + to_utf8(joined(l)); },
       automatic,
       {{0, 0, {"UTF-8 where", "as it begins with a byte-order mark"}, kWarning},
        {1, 1, {"a UTF-8 byte-order mark: the viewer drops it"}, kWarning}}},
      {"UTF-8 with a character code page 932 lacks",
       [](auto& l) {
         std::string utf8 = to_utf8(joined(l));
         return utf8.insert(utf8.find('"', utf8.find("\r\n\"\"\r\n\"\"\r\n")) + 1, "😀");
       },
       automatic,
       {{0, 0, {"UTF-8 where"}, kWarning},
        {2, 1, {"1 character that code page 932 lacks: the viewer reads it as U+3013"}}}},
      {"the file's own GETA MARK beside one that stands for a lacking character",
       [](auto& l) {
         std::string utf8 = to_utf8(joined(l));
         const std::size_t line2 = utf8.find('"', utf8.find("\r\n\"\"\r\n\"\"\r\n")) + 1;
         utf8.insert(utf8.find('"', line2 + 1) + 1, "〓");
         return utf8.insert(line2, "😀");
       },
       automatic,
       {{0, 0, {"UTF-8 where"}, kWarning},
        {2, 1, {"1 character of U+3013 GETA MARK: each either the file's own or one of the 1"}},
        {3, 1, {"1 character of U+3013 GETA MARK"}}}},
      {"lacking characters after the last field",
       [](auto& l) { return to_utf8(joined(l)) + "😀😀"; },
       automatic,
       {{0, 0, {"UTF-8 where"}, kWarning},
        {0,
         0,
         {"2 characters that code page 932 lacks, each read as U+3013 GETA MARK, where the "
          "check does not place them"}},
        {68, 1, {"bytes after"}, kWarning}}},
      {"UTF-8 too, but not clearly Japanese",
       [](auto&) {
         std::string file = test::numbered_unit_file();
         // The two UTF-8 bytes of this letter are also two valid half-width katakana in Shift-JIS,
         // so the bytes alone do not settle the encoding, and the warning has to say so.
         return file.insert(file.find("\"2.1") + 1, "α");  // ﾎｱ as Shift-JIS
       },
       automatic,
       {{0, 0, {"well-formed UTF-8 too, but not clearly Japanese text as UTF-8"}, kWarning}}},
      {"bytes that are no UTF-8 read as UTF-8 when asked",
       [](auto& l) {
         std::string utf8 = to_utf8(joined(l));
         // Both bytes have the form of UTF-8 continuation bytes with no lead byte before them, so
         // each is bad by itself. That is why the message counts 2, although they would be one
         // character in Shift-JIS.
         return utf8.insert(utf8.find('"', utf8.find("\r\n\"\"\r\n\"\"\r\n")) + 1, "\x82\xA0");
       },
       InputEncoding::kUtf8,
       {{0, 0, {"as --input-encoding=utf-8 asks"}, kWarning},
        {2,
         1,
         {"2 characters that code page 932 lacks, or bytes that are no UTF-8: the viewer reads "
          "each as U+3013"}}}},
      {"UTF-8 read as Shift-JIS when asked",
       [](auto& l) { return to_utf8(joined(l)); },
       InputEncoding::kShiftJis,
       {}},
      {"full-width digits",
       [](auto& l) {
         replace(l[4], ",24,", "," + "２４"_sj.str() + ",");
         // A full-width blank before the number and a plain one after it: the expected message
         // shows the number with neither.
         replace(l[8], ",60,", "," + "　－６０ "_sj.str() + ",");
         return joined(l);
       },
       automatic,
       {{5, 2, {"２４"_sj.str() + " is full-width: the viewer reads pilot_age as 0"}},
        {9, 3, {"－６０"_sj.str() + " is full-width: the viewer reads frame_weight as 0"}}}},
      {"a full-width sign and blank, and what is no full-width number",
       [](auto& l) {
         l[0] = "＋４８０００,－"_sj.str();
         l[3] = " ２６４　"_sj.str();
         replace(l[4], ",12,8,", "," + "１"_sj.str() + "x," + "１Ａ"_sj.str() + ",");
         return joined(l);
       },
       automatic,
       {{1, 1, {"＋４８０００"_sj.str() + " is full-width: the viewer reads mech_price as 0"}},
        {1, 2, {"not a number: the viewer reads cash as 0"}},
        {4, 1, {"２６４"_sj.str() + " is full-width"}},
        {5, 4, {"not a number"}},
        {5, 5, {"not a number"}}}},
  };
  for (const EncodingCase& c : cases) {
    std::vector<std::string> lines = sample_lines();
    ASSERT_EQ(lines.size(), 67u);
    std::vector<Finding> findings = check_unit_bytes(c.damage(lines), nullptr, c.encoding);
    SCOPED_TRACE(std::string(c.name) + "\n" + show(findings));
    if (c.findings.empty()) {
      // The lead bytes of UTF-8 taken for Shift-JIS: errors, no word of UTF-8.
      ASSERT_FALSE(findings.empty());
      for (const Finding& f : findings) EXPECT_EQ(f.message.find("UTF-8"), std::string::npos);
      continue;
    }
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(findings.size(), c.findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
      EXPECT_EQ(findings[i].line, c.findings[i].line);
      EXPECT_EQ(findings[i].field, c.findings[i].field);
      EXPECT_EQ(findings[i].level, c.findings[i].level);
      for (const std::string& part : c.findings[i].parts) {
        EXPECT_NE(findings[i].message.find(part), std::string::npos) << part;
      }
    }
  }
}

TEST(CheckUnit, ReadsNoFurtherThanTheViewer) {
  // The 367 fields on one line: the viewer reads them all, so the one
  // finding is the line that holds them.
  std::string bytes = test::numbered_unit_file();
  bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
  std::replace(bytes.begin(), bytes.end(), '\n', ',');
  bytes.back() = '\r';
  bytes += '\n';
  std::vector<Finding> findings = check_unit_bytes(bytes);
  ASSERT_EQ(findings.size(), 1u) << show(findings);
  EXPECT_EQ(findings[0].line, 1);
  EXPECT_EQ(findings[0].field, 3);
  EXPECT_NE(findings[0].message.find("line 1 has 367 fields where the layout has 2: the viewer "
                                     "reads this field as spare_02_1 (2:1)"),
            std::string::npos);

  // Garbage after the 367th field is one finding, however much of it.
  findings = check_unit_bytes(test::numbered_unit_file() + std::string(100000, '"'));
  ASSERT_EQ(findings.size(), 1u) << show(findings);
  EXPECT_EQ(findings[0].line, 68);
}

// Memory that runs out for a field gathered in a buffer of its own (line
// 46's first, which goes on past a CR) is told at that field.
TEST(CheckUnit, MemoryRunningOutForAFieldIsToldAtThatField) {
  std::string file = test::numbered_unit_file();
  // The added zeros and the CR go in front of the digits, so field 46:1 becomes forty zeros, a
  // lone CR and 4601, still without a comma of its own. The search from the end picks the last
  // match in the file.
  file.insert(file.rfind("4601,"), std::string(40, '0') + "\r");
  const Finding lost{46, 1,
                     "memory ran out while this field was read: the rest of the file is not "
                     "checked"};
  bool told = false;
  // Which allocation serves the field is not known here, so each round lets one more succeed
  // before one fails. The search ends when the expected finding turns up, when a round runs
  // through without a failure, or after 200 rounds.
  for (int skip = 0; skip < 200 && !told; ++skip) {
    NullSink null;
    OutOfMemory memory(null, null, "");
    std::vector<Finding> findings;
    {
      // Lives in a block of its own, so that comparing the findings afterwards runs with memory
      // working again.
      test::FailingAllocation failing(skip);
      try {
        findings = check_unit_bytes(file, &memory);
      } catch (const std::bad_alloc&) {
        continue;  // memory for the check itself: the caller tells it
      }
      // No allocation failed, so the check needs no more than `skip` of them, and a higher number
      // would only repeat this round.
      if (!failing.failed()) break;
    }
    told = std::find(findings.begin(), findings.end(), lost) != findings.end();
  }
  // Fails if no round gave the finding, so a sweep that ends early or meets only exceptions does
  // not count as a pass.
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace qm
