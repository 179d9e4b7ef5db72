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
      // Passed over: unknown letters, a lone "/" or "-".
      {{"/X5", "/", "-", "a.dat"}, defaults, {"a.dat"}},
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

TEST(ParseCommandLine, LongOptions) {
  struct Case {
    Args args;
    Encoding encoding;
    Request request;
    std::string error;
    Args files;
  };
  const Encoding sjis = Encoding::kShiftJis;
  const Encoding utf8 = Encoding::kUtf8;
  const Request run = Request::kRun;
  const Request usage = Request::kUsageError;
  const Case cases[] = {
      {{"a.dat"}, sjis, run, "", {"a.dat"}},
      {{"--utf8", "a.dat"}, utf8, run, "", {"a.dat"}},
      {{"--u", "/W2", "a.dat"}, utf8, run, "", {"a.dat"}},
      {{"--encoding=utf-8", "a.dat"}, utf8, run, "", {"a.dat"}},
      {{"--encoding=UTF8"}, utf8, run, "", {}},
      {{"--enc", "utf-8", "a.dat"}, utf8, run, "", {"a.dat"}},
      {{"--utf8", "--encoding=sjis"}, sjis, run, "", {}},
      {{"--encoding=CP932"}, sjis, run, "", {}},
      // Long options end where option reading ends.
      {{"a.dat", "--utf8"}, sjis, run, "", {"a.dat", "--utf8"}},
      {{"--", "--utf8"}, sjis, run, "", {"--utf8"}},
      {{"--help", "a.dat"}, sjis, Request::kHelp, "", {}},
      {{"--h"}, sjis, Request::kHelp, "", {}},
      {{"--utf8", "--version", "--bogus"}, utf8, Request::kVersion, "", {}},
      {{"--bogus", "--help"}, sjis, usage, "unrecognized option '--bogus'", {}},
      {{"--utf8x"}, sjis, usage, "unrecognized option '--utf8x'", {}},
      {{"--=x"}, sjis, usage, "unrecognized option '--=x'", {}},
      {{"--help=no"}, sjis, usage,
       "option '--help' doesn't allow an argument", {}},
      {{"--u=1"}, sjis, usage, "option '--utf8' doesn't allow an argument", {}},
      {{"--encoding"}, sjis, usage,
       "option '--encoding' requires an argument", {}},
      {{"--encoding=latin1", "a.dat"}, sjis, usage,
       "invalid argument 'latin1' for '--encoding' (use sjis or utf-8)", {}},
      {{"--encoding="}, sjis, usage,
       "invalid argument '' for '--encoding' (use sjis or utf-8)", {}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "<" + a + ">";
    CommandLine command = parse_command_line(c.args);
    EXPECT_EQ(command.encoding, c.encoding) << shown;
    EXPECT_EQ(command.request, c.request) << shown;
    EXPECT_EQ(command.usage_error, c.error) << shown;
    EXPECT_EQ(command.file_names, c.files) << shown;
  }
}

TEST(ParseCommandLine, CheckAndJsonModes) {
  EXPECT_EQ(parse_command_line({"a.dat"}).mode, Mode::kView);
  CommandLine check = parse_command_line({"--check", "/W2", "a.dat", "b.dat"});
  EXPECT_EQ(check.mode, Mode::kCheck);
  EXPECT_EQ(check.file_names, (Args{"a.dat", "b.dat"}));
  EXPECT_EQ(parse_command_line({"--j", "--utf8", "a.dat"}).mode, Mode::kJson);
  EXPECT_EQ(parse_command_line({"--json", "--json"}).request, Request::kRun);
  CommandLine both = parse_command_line({"--check", "--json", "a.dat"});
  EXPECT_EQ(both.request, Request::kUsageError);
  EXPECT_EQ(both.usage_error, "options '--check' and '--json' cannot be used together");
  // Nothing after a usage error is read: not even a request for help.
  EXPECT_EQ(parse_command_line({"--check", "--json", "--help"}).request, Request::kUsageError);
  EXPECT_EQ(parse_command_line({"--check=yes"}).request, Request::kUsageError);
}

// How a given name picks its option, on names that share beginnings as a
// later option's name may share one with those of today.
TEST(MatchLongOption, WholeNamesWinAndSharedBeginningsAreAmbiguous) {
  const std::vector<std::string_view> names = {"check", "color", "colour", "col", "json"};
  struct Case {
    std::string_view given;
    int expected;
  };
  const Case cases[] = {
      {"j", 4},
      {"json", 4},
      {"ch", 0},
      {"check", 0},
      {"col", 3},  // a whole name, though longer ones begin with it
      {"colo", kAmbiguousOption},
      {"c", kAmbiguousOption},
      {"colou", 2},
      {"checks", kNoOption},
      {"x", kNoOption},
      {"", kNoOption},
  };
  for (const Case& c : cases) EXPECT_EQ(match_long_option(names, c.given), c.expected) << c.given;
}

}  // namespace
}  // namespace qm
