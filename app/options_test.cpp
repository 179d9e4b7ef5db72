#include "app/options.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Args = std::vector<std::string>;

// Levels in the order D M G A E W.
ReportOptions levels(std::int16_t d, std::int16_t m, std::int16_t g,
                     std::int16_t a, std::int16_t e, std::int16_t w) {
  return ReportOptions{d, m, g, a, e, w};
}

TEST(ParseCommandLine, Cases) {
  const ReportOptions defaults;
  struct Case {
    Args args;
    ReportOptions report;
    Args files;
  };
  const Case cases[] = {
      {{}, defaults, {}},
      {{"/W"}, levels(1, 1, 1, 1, 1, 0), {}},
      {{"/w2"}, levels(1, 1, 1, 1, 1, 2), {}},
      {{"-W2"}, levels(1, 1, 1, 1, 1, 2), {}},
      {{"/D=2"}, levels(0, 1, 1, 1, 1, 1), {}},
      {{"/D2x"}, levels(2, 1, 1, 1, 1, 1), {}},
      {{"/D-1"}, levels(-1, 1, 1, 1, 1, 1), {}},
      {{"/W70000"}, levels(1, 1, 1, 1, 1, 4464), {}},
      {{"/W65536"}, levels(1, 1, 1, 1, 1, 0), {}},
      {{"/W4294967298"}, levels(1, 1, 1, 1, 1, 2), {}},  // 32 bits, then 16
      {{"/W \t+5"}, levels(1, 1, 1, 1, 1, 5), {}},
      {{"/W\r5"}, levels(1, 1, 1, 1, 1, 0), {}},
      {{"/W1", "/W3"}, levels(1, 1, 1, 1, 1, 3), {}},
      {{"/d7", "-m6", "/G5", "-a4", "/e3", "/w2"}, levels(7, 6, 5, 4, 3, 2), {}},
      // Passed over: unknown letters, a lone "/" or "-", long options.
      {{"/X5", "/", "-", "--utf8", "a.dat"}, defaults, {"a.dat"}},
      {{"/W", "2"}, levels(1, 1, 1, 1, 1, 0), {"2"}},
      {{"a.dat", "/W2", "b.dat"}, defaults, {"a.dat", "/W2", "b.dat"}},
      {{"", "/W2"}, defaults, {"", "/W2"}},
      {{"--", "/W2"}, defaults, {"/W2"}},
      {{"/W2", "--", "--"}, levels(1, 1, 1, 1, 1, 2), {"--"}},
      {{"--"}, defaults, {}},
      // A path that begins with "/" is a file name and ends the options.
      {{"/W3", "/home/me/unit.dat", "/W2"},
       levels(1, 1, 1, 1, 1, 3),
       {"/home/me/unit.dat", "/W2"}},
      {{"//"}, defaults, {"//"}},
      {{"-W2/3"}, levels(1, 1, 1, 1, 1, 2), {}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "<" + a + ">";
    CommandLine command = parse_command_line(c.args);
    EXPECT_EQ(command.report, c.report) << shown;
    EXPECT_EQ(command.file_names, c.files) << shown;
  }
}

}  // namespace
}  // namespace qm
