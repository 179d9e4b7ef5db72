#include "unitfile/unit_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/unit_files.h"

namespace qm {
namespace {

std::string show(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += std::to_string(f.line) + ":" + std::to_string(f.field) + ": " + f.message + "\n";
  }
  return text;
}

TEST(CheckUnit, SampleUnitsAndTheWritersFormHaveNoFinding) {
  int count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(QMVIEW_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".dat") continue;
    ++count;
    std::optional<std::vector<Finding>> findings = check_unit_file(entry.path().string());
    ASSERT_TRUE(findings) << entry.path();
    EXPECT_EQ(show(*findings), "") << entry.path();
  }
  EXPECT_GE(count, 2);
  EXPECT_EQ(show(check_unit_bytes(test::numbered_unit_file())), "");
  // A DOS end-of-file mark as the last byte is how DOS ends text.
  EXPECT_EQ(show(check_unit_bytes(test::numbered_unit_file() + "\x1A")), "");
}

TEST(CheckUnit, FileThatCannotBeOpenedGivesNothing) {
  test::TempDir dir;
  EXPECT_FALSE(check_unit_file((dir.path() / "missing.dat").string()));
  EXPECT_FALSE(check_unit_file(dir.path().string()));
}

// The lines of a sample unit, without their CR LF.
std::vector<std::string> sample_lines() {
  std::string bytes = test::read_file(QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + std::string(end);
  return bytes;
}

// Replaces the first `from` in the line, which must hold it.
void replace(std::string& line, std::string_view from, std::string_view to) {
  std::size_t at = line.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  line.replace(at, from.size(), to);
}

struct Expected {
  int line;
  int field;
  std::vector<std::string> parts;  // each somewhere in the message
};

struct Case {
  const char* name;
  std::function<std::string(std::vector<std::string>&)> damage;
  std::vector<Expected> findings;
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
         {"line 14 has 8 fields where the layout has 9",
          "fills armor_unit_weight (14:9) from the next field",
          "each field into the member 1 place before its own"}}}},
      {"a field added on line 9",
       [](auto& l) {
         l[8] += ",7";
         return joined(l);
       },
       {{9, 11,
         {"line 9 has 11 fields where the layout has 10",
          "reads this field as spare_10_1 (10:1)", "1 place after its own"}},
        {67, 6, {"bytes after the 367th field"}}}},
      {"two lines that make up for each other",
       [](auto& l) {
         l[8] += ",7";
         replace(l[13], "10,6", "106");
         return joined(l);
       },
       {{9, 11, {"1 place after its own"}}, {14, 9, {"in place again"}}}},
      {"a lone quote in a name",
       [](auto& l) {
         l[4].insert(3, "\"");
         return joined(l);
       },
       {{5, 1,
         {"a quote without a partner", "lines 5 to 67 as one field, pilot_name",
          "pilot_age (5:2) and every later member read as 0 or absent"}}}},
      {"two stray quotes",
       [](auto& l) {
         replace(l[8], ",5,", ",\"5,");
         replace(l[9], "0,0", "0\",0");
         return joined(l);
       },
       {{9, 2,
         {"quotes that do not pair up", "opened on line 9 runs to line 10",
          "lines 9 to 10 as one field, frame_evade",
          "each field into the member 9 places before its own"}}}},
      {"0x1A on line 30",
       [](auto& l) {
         l[29].insert(0, "\x1A");
         return joined(l);
       },
       {{30, 1,
         {"0x1A", "reads nothing after it",
          "slots[3].name (30:1) and every later member read as 0 or absent"}}}},
      {"a 16-bit field of 70000",
       [](auto& l) {
         replace(l[8], ",60,", ",70000,");
         return joined(l);
       },
       {{9, 3, {"70000 is outside the range of a 16-bit member", "frame_weight as 4464"}}}},
      {"a 32-bit field of 99999999999",
       [](auto& l) {
         replace(l[0], "48000", "99999999999");
         return joined(l);
       },
       {{1, 1,
         {"99999999999 is outside the range of a 32-bit member",
          "mech_price as 1215752191"}}}},
      {"1x",
       [](auto& l) {
         replace(l[8], ",60,", ",1x,");
         return joined(l);
       },
       {{9, 3, {"bytes after the number", "frame_weight as 1"}}}},
      {"the file cut after line 40",
       [](auto& l) {
         l.resize(40);
         return joined(l);
       },
       {{41, 1,
         {"the file ends after line 40",
          "slots[5].s_35 (41:1) and every later member read as 0 or absent"}}}},
      {"LF line ends", [](auto& l) { return joined(l, "\n"); },
       {{1, 2, {"a line feed without a CR", "67 of the 67 line ends"}}}},
      {"CR line ends", [](auto& l) { return joined(l, "\r"); },
       {{1, 2, {"a CR without a line feed", "67 such CRs"}}}},
      {"no line end after line 67",
       [](auto& l) {
         std::string bytes = joined(l);
         bytes.resize(bytes.size() - 2);
         return bytes;
       },
       {{67, 6, {"no line end at the end of the file"}}}},
      {"a blank line after line 67",
       [](auto& l) { return joined(l) + "\r\n"; },
       {{68, 1, {"bytes after the 367th field"}}}},
      {"texts and numbers out of place",
       [](auto& l) {
         replace(l[4], ",24,", ",\"24\",");     // 5:2, a number
         replace(l[8], ",5,", ",,");            // 9:2, a number
         replace(l[13], "\"\",", "4,");         // 14:1, a string
         replace(l[13], ",8,0,", ",8,abc,");   // 14:8, a number
         return joined(l);
       },
       {{5, 2, {"a string where the layout has a number", "pilot_age as 0"}},
        {9, 2, {"an empty field where the layout has a number", "frame_evade as 0"}},
        {14, 1, {"a number where the layout has a string", "spare_14_1 as absent"}},
        {14, 8, {"not a number", "spare_14_8 as 0"}}}},
      {"a string without quotes, and bytes about the quotes",
       [](auto& l) {
         l[1] = "abc";          // 2:1
         l[2] = "x\"\"";        // 3:1
         l[49] += "y";         // 50:1
         return joined(l);
       },
       {{2, 1, {"a string without quotes", "spare_02_1 as absent"}},
        {3, 1, {"bytes before the opening quote"}},
        {50, 1, {"bytes after the closing quote", "all but the last", "mech_name"}}}},
      {"a line end inside the quotes of a string",
       [](auto& l) {
         l[4].insert(3, "\r\n");
         return joined(l);
       },
       {{5, 1, {"a line end inside the quotes", "lines 5 to 6", "pilot_name holds"}}}},
      {"a lead byte before a comma and a lead byte at a line end",
       [](auto& l) {
         replace(l[12], "\",", "\"\x88,");  // 13:1, the comma taken
         l[16] += "\x88";                   // 17:4, the line end taken
         return joined(l);
       },
       {{13, 1, {"takes the comma after it for the second byte", "1 place before its own"}},
        {17, 4,
         {"takes the line end after it for the second byte", "into line 18",
          "2 places before its own"}}}},
      {"a NUL byte in a number",
       [](auto& l) {
         replace(l[8], ",60,", std::string(",60\0x,", 6));
         return joined(l);
       },
       {{9, 3, {"a NUL byte", "ignores the rest of this field"}}}},
      {"an empty file", [](auto&) { return std::string(); },
       {{1, 1, {"the file is empty"}}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = sample_lines();
    ASSERT_EQ(lines.size(), 67u);
    std::string bytes = c.damage(lines);
    std::vector<Finding> findings = check_unit_bytes(bytes);
    SCOPED_TRACE(std::string(c.name) + "\n" + show(findings));
    ASSERT_EQ(findings.size(), c.findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
      EXPECT_EQ(findings[i].line, c.findings[i].line);
      EXPECT_EQ(findings[i].field, c.findings[i].field);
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

}  // namespace
}  // namespace qm
