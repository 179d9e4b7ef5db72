/*
 * Gives argument lists to parse_command_line and compares fields of the CommandLine it returns
 * with the values expected; smaller tests call match_long_option, looks_like_option and the value
 * readers directly. Many cases sit in local tables, where a row holds the arguments and the
 * outcome, and a loop runs the rows. Two tests take their cases from the program's own option
 * tables instead, so an option added there is tested without a new row here. Usage errors are
 * compared as text, so rewording a message means changing the rows that quote it. File names such
 * as a.dat are plain strings: no test creates such a file.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <map>

#include "app/modes.h"
#include "app/stream_text.h"
#include "sjis/literal.h"
#include "support/report_levels.h"

namespace qm {
namespace {

using Args = std::vector<std::string>;

// Level options, and where option reading stops. The whole ReportOptions is compared, so a row
// also fails when an option changes a section it does not name.
TEST(ParseCommandLine, Cases) {
  const ReportOptions defaults;
  struct Case {
    Args args;
    ReportOptions report;
    Args files;
  };
  // The number after the letter is read as far as it goes, and no digits give 0: "/D=2" stops at
  // "=", "/D2x" gives 2. Spaces, tabs and a sign may come first, but a carriage return may not, so
  // "/W\r5" is level 0. Large values keep their low 16 bits: 70000 - 65536 = 4464, and 65536 gives
  // 0. The number must be in the same argument, so in "/W", "2" the "2" is a file name. "-W2/3"
  // stays an option because only a leading "/" can make a path.
  const Case cases[] = {
      {{}, defaults, {}},
      {{"/W"}, test::with_sections({{'W', 0}}), {}},
      {{"/w2"}, test::with_sections({{'W', 2}}), {}},
      {{"-W2"}, test::with_sections({{'W', 2}}), {}},
      {{"/D=2"}, test::with_sections({{'D', 0}}), {}},
      {{"/D2x"}, test::with_sections({{'D', 2}}), {}},
      {{"/D-1"}, test::with_sections({{'D', -1}}), {}},
      {{"/W70000"}, test::with_sections({{'W', 4464}}), {}},
      {{"/W65536"}, test::with_sections({{'W', 0}}), {}},
      {{"/W4294967298"}, test::with_sections({{'W', 2}}), {}},  // 32 bits, then 16
      {{"/W \t+5"}, test::with_sections({{'W', 5}}), {}},
      {{"/W\r5"}, test::with_sections({{'W', 0}}), {}},
      {{"/W1", "/W3"}, test::with_sections({{'W', 3}}), {}},
      {{"/d7", "-m6", "/G5", "-a4", "/e3", "/w2"},
       test::with_sections({{'D', 7}, {'M', 6}, {'G', 5}, {'A', 4}, {'E', 3}, {'W', 2}}),
       {}},
      // Passed over: unknown letters, a lone "/" or "-".
      {{"/X5", "/", "-", "a.dat"}, defaults, {"a.dat"}},
      {{"/W", "2"}, test::with_sections({{'W', 0}}), {"2"}},
      {{"a.dat", "/W2", "b.dat"}, defaults, {"a.dat", "/W2", "b.dat"}},
      {{"", "/W2"}, defaults, {"", "/W2"}},
      {{"--", "/W2"}, defaults, {"/W2"}},
      {{"/W2", "--", "--"}, test::with_sections({{'W', 2}}), {"--"}},
      {{"--"}, defaults, {}},
      // A path that begins with "/" is a file name and ends the options.
      {{"/W3", "/home/me/unit.dat", "/W2"},
       test::with_sections({{'W', 3}}),
       {"/home/me/unit.dat", "/W2"}},
      {{"//"}, defaults, {"//"}},
      {{"-W2/3"}, test::with_sections({{'W', 2}}), {}},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The angle brackets keep empty arguments and blanks visible in a failure message, where {"",
    // "/W2"} shows as <></W2>.
    for (const std::string& a : c.args) shown += "<" + a + ">";
    CommandLine command = parse_command_line(c.args);
    EXPECT_EQ(command.report, c.report) << shown;
    EXPECT_EQ(command.file_names, c.files) << shown;
  }
}

// Long options with and without values, and the requests that end option reading. Settings read
// before the end are kept, while file names are not collected once help, the version or a usage
// error has decided.
TEST(ParseCommandLine, LongOptions) {
  struct Case {
    Args args;
    // Empty when no option set it, which is not the same as kAuto: "--encoding auto" must give
    // kAuto, so that a user's default does not take its place.
    std::optional<Encoding> encoding;
    Request request;
    std::string error;
    Args files;
  };
  const std::optional<Encoding> none;
  const Encoding sjis = Encoding::kShiftJis;
  const Encoding utf8 = Encoding::kUtf8;
  const Encoding automatic = Encoding::kAuto;
  const Request run = Request::kRun;
  const Request usage = Request::kUsageError;
  // A value may follow "=" or be the next argument, and the last setting wins, even when it goes
  // back to auto. A shortened name is reported in full: "--u=1" complains of '--utf8'.
  // "--encoding" with nothing after it lacks its argument, while "--encoding=" has one that is
  // refused. "--=x" has no name before the "=" and is unknown, not ambiguous. In "--utf8 --version
  // --bogus" the version decides before the unknown option is reached.
  const Case cases[] = {
      {{"a.dat"}, none, run, "", {"a.dat"}},
      {{"--utf8", "a.dat"}, utf8, run, "", {"a.dat"}},
      {{"--u", "/W2", "a.dat"}, utf8, run, "", {"a.dat"}},
      {{"--encoding=utf-8", "a.dat"}, utf8, run, "", {"a.dat"}},
      {{"--encoding=UTF8"}, utf8, run, "", {}},
      {{"--enc", "utf-8", "a.dat"}, utf8, run, "", {"a.dat"}},
      {{"--utf8", "--encoding=sjis"}, sjis, run, "", {}},
      {{"--encoding=CP932"}, sjis, run, "", {}},
      {{"--utf8", "--enc=AUTO"}, automatic, run, "", {}},
      {{"--encoding", "auto", "a.dat"}, automatic, run, "", {"a.dat"}},
      // Long options end where option reading ends.
      {{"a.dat", "--utf8"}, none, run, "", {"a.dat", "--utf8"}},
      {{"--", "--utf8"}, none, run, "", {"--utf8"}},
      {{"--help", "a.dat"}, none, Request::kHelp, "", {}},
      {{"--hel"}, none, Request::kHelp, "", {}},
      {{"--utf8", "--version", "--bogus"}, utf8, Request::kVersion, "", {}},
      {{"--bogus", "--help"}, none, usage, "unrecognized option '--bogus'", {}},
      {{"--utf8x"}, none, usage, "unrecognized option '--utf8x'\nDid you mean '--utf8'?", {}},
      {{"--=x"}, none, usage, "unrecognized option '--=x'", {}},
      {{"--help=no"}, none, usage, "option '--help' doesn't allow an argument", {}},
      {{"--u=1"}, none, usage, "option '--utf8' doesn't allow an argument", {}},
      {{"--encoding"}, none, usage, "option '--encoding' requires an argument", {}},
      {{"--encoding=latin1", "a.dat"},
       none,
       usage,
       "invalid argument 'latin1' for '--encoding' (use auto, sjis or utf-8)",
       {}},
      {{"--encoding="},
       none,
       usage,
       "invalid argument '' for '--encoding' (use auto, sjis or utf-8)",
       {}},
      {{"--q=1"}, none, usage, "option '--quiet' doesn't allow an argument", {}},
      {{"--ambiguous=half"},
       none,
       usage,
       "invalid argument 'half' for '--ambiguous' (use auto, narrow or wide)",
       {}},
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

// The settings that the tables above leave out. "--a", "--amb" and "--q" also rely on no other
// long option sharing those beginnings: a new option starting with "a" or "q" would make the short
// form ambiguous and fail here.
TEST(ParseCommandLine, AmbiguousWidthQuietAndTheEndOfOptions) {
  // Not given must stay apart from kAuto here too, as the user's default applies only to the
  // former.
  EXPECT_EQ(parse_command_line({"a.dat"}).ambiguous, std::nullopt);
  EXPECT_EQ(parse_command_line({"--amb=WIDE"}).ambiguous, Ambiguous::kWide);
  EXPECT_EQ(parse_command_line({"--ambiguous", "narrow", "a.dat"}).ambiguous, Ambiguous::kNarrow);
  EXPECT_EQ(parse_command_line({"--a=wide", "--a=auto"}).ambiguous, Ambiguous::kAuto);
  // The file name has already ended option reading, so "--quiet" is taken as a second file name
  // and sets nothing.
  EXPECT_FALSE(parse_command_line({"a.dat", "--quiet"}).quiet);
  EXPECT_TRUE(parse_command_line({"--q", "a.dat"}).quiet);
  EXPECT_FALSE(parse_command_line({"/W2", "a.dat"}).options_ended_by_dashes);
  EXPECT_TRUE(parse_command_line({"/W2", "--", "a.dat"}).options_ended_by_dashes);
}

TEST(LooksLikeOption, WhatOptionReadingWouldTake) {
  // The form alone counts, not whether the option exists: "/X5" has an unknown letter, and
  // "-odd.dat" may well be meant as a file.
  for (std::string_view arg : {"/W2", "-w2", "/X5", "--utf8", "--", "-odd.dat"}) {
    EXPECT_TRUE(looks_like_option(arg)) << arg;
  }
  for (std::string_view arg : {"", "/", "-", "a.dat", "/home/me/unit.dat", "2"}) {
    EXPECT_FALSE(looks_like_option(arg)) << arg;
  }
}

// The readers shared by the options and the environment variables. Case is ignored, but a value
// must be whole.
TEST(ValueNames, EncodingAndAmbiguousWidth) {
  EXPECT_EQ(encoding_named("Utf-8"), Encoding::kUtf8);
  EXPECT_EQ(encoding_named("SJIS"), Encoding::kShiftJis);
  EXPECT_EQ(encoding_named("auto"), Encoding::kAuto);
  // Option names may be shortened, values may not: "utf" is refused although it begins "utf-8".
  EXPECT_EQ(encoding_named("utf"), std::nullopt);
  EXPECT_EQ(ambiguous_named("Narrow"), Ambiguous::kNarrow);
  EXPECT_EQ(ambiguous_named(""), std::nullopt);
}

// Choosing a mode by option. The mode option may stand among other options, and only the arguments
// after them become file names.
TEST(ParseCommandLine, CheckAndJsonModes) {
  EXPECT_EQ(parse_command_line({"a.dat"}).mode, Mode::kView);
  CommandLine check = parse_command_line({"--check", "/W2", "a.dat", "b.dat"});
  EXPECT_EQ(check.mode, Mode::kCheck);
  EXPECT_EQ(check.file_names, (Args{"a.dat", "b.dat"}));
  EXPECT_EQ(parse_command_line({"--j", "--utf8", "a.dat"}).mode, Mode::kJson);
  // Naming the same mode twice is no conflict; only two different modes are, as the next case
  // shows.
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
  // The expected numbers are positions in this list, so its order matters: "colour" is 2 and "col"
  // is 3. "colo" begins both "color" and "colour" and is ambiguous, while one more letter,
  // "colou", leaves only "colour". "checks" runs past "check" and matches nothing, since the given
  // text must begin the name and not the other way round.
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

// Every option that goes with one mode, from the tables: refused without
// that mode, in any other mode and wherever it stands, and taken with it.
TEST(ParseCommandLine, AnOptionOfOneModeNeedsThatMode) {
  // Arguments that choose a mode and are accepted with the single file name added below. The
  // summary is given as CSV because --totals and --headings are refused with the plain table.
  // Mode::kDiff has no entry: --diff wants two files, and the lines built here have one.
  const std::map<Mode, Args> with_mode = {{Mode::kCheck, {"--check"}},
                                          {Mode::kJson, {"--json"}},
                                          {Mode::kSummary, {"--summary=csv"}},
                                          {Mode::kWrite, {"--write=out.dat"}}};
  // Counts the options tried, so that the test cannot pass by finding none in the tables.
  int checked = 0;
  for (auto table : {output_options(), mode_options(), info_options()}) {
    for (const LongOption& option : table) {
      if (option.mode == Mode::kView) continue;
      ++checked;
      // The value added below has to be one the option accepts; otherwise the error would be about
      // the value and not about the missing mode.
      std::string given = "--" + std::string(option.name);
      // --sort and --columns take a key; --headings its names.
      if (!option.value_name.empty()) given += option.name == "headings" ? "=ja" : "=weight";
      // Built from the table entry, so the wording may change there without a change here.
      const std::string error =
          "option '--" + std::string(option.name) + "' " + std::string(option.without_mode);
      EXPECT_EQ(parse_command_line({given, "a.dat"}).usage_error, error);
      for (const auto& [mode, args] : with_mode) {
        // The option is tried after the mode and before it. Since "--strict --check" must be
        // accepted, the parser cannot refuse an option the moment it is read without its mode;
        // that has to wait until the mode is known.
        Args before = args;
        before.insert(before.end(), {given, "a.dat"});
        Args after = {given};
        after.insert(after.end(), args.begin(), args.end());
        after.push_back("a.dat");
        for (const Args& line : {before, after}) {
          CommandLine command = parse_command_line(line);
          // With four modes and two orders, an option is tried eight times here, and the message
          // must be the same whichever wrong mode was given.
          EXPECT_EQ(command.usage_error, mode == option.mode ? "" : error)
              << given << " " << args[0];
        }
      }
    }
  }
  EXPECT_GE(checked, 4);
}

// The options of --write and the input's encoding. Rows that end in an error also state the other
// fields, which show how far reading got before the refusal.
TEST(ParseCommandLine, WriteAndInputOptions) {
  struct Case {
    Args args;
    std::string error;  // empty: none
    Mode mode;
    std::string write_to;
    bool from_json;
    bool force;
    InputEncoding input;
  };
  const InputEncoding automatic = InputEncoding::kAuto;
  const Mode view = Mode::kView;
  const Mode write = Mode::kWrite;
  // An error found after reading leaves the settings in place: "--force a.dat" is refused with
  // force already true. A second mode is refused before it is stored, so "--json --write=b.dat"
  // keeps kJson and an empty mode_value. "--write=b.dat" needs exactly one file, but with
  // --from-json it may have none, as the input is then standard input. "--f" begins both
  // --from-json and --force, so two letters are the least that work: "--fr", "--fo".
  const Case cases[] = {
      {{"a.dat"}, "", view, "", false, false, automatic},
      {{"--write=b.dat", "a.dat"}, "", write, "b.dat", false, false, automatic},
      {{"--wr", "b.dat", "--fo", "a.dat"}, "", write, "b.dat", false, true, automatic},
      {{"--fr", "--write=b.dat"}, "", write, "b.dat", true, false, automatic},
      {{"--from-json", "--write=b.dat", "u.jsonl"}, "", write, "b.dat", true, false, automatic},
      {{"--input-encoding=sjis", "a.dat"}, "", view, "", false, false, InputEncoding::kShiftJis},
      {{"--in", "UTF-8", "a.dat"}, "", view, "", false, false, InputEncoding::kUtf8},
      {{"--input-encoding=auto", "a.dat"}, "", view, "", false, false, automatic},
      {{"--input-encoding=latin1"},
       "invalid argument 'latin1' for '--input-encoding' (use auto, "
       "sjis or utf-8)",
       view,
       "",
       false,
       false,
       automatic},
      {{"--f", "a.dat"},
       "option '--f' is ambiguous; possibilities: '--from-json' '--force'",
       view,
       "",
       false,
       false,
       automatic},
      {{"--write=", "a.dat"},
       "option '--write' needs a file name",
       write,
       "",
       false,
       false,
       automatic},
      {{"--write=b.dat"},
       "option '--write' writes one unit: give one FILE",
       write,
       "b.dat",
       false,
       false,
       automatic},
      {{"--write=b.dat", "a.dat", "c.dat"},
       "option '--write' writes one unit: give one FILE",
       write,
       "b.dat",
       false,
       false,
       automatic},
      {{"--json", "--write=b.dat", "a.dat"},
       "options '--json' and '--write' cannot be used "
       "together",
       Mode::kJson,
       "",
       false,
       false,
       automatic},
      {{"--from-json", "a.dat"},
       "option '--from-json' needs '--write=OUT', the unit file to write",
       view,
       "",
       true,
       false,
       automatic},
      {{"--force", "a.dat"},
       "option '--force' goes with '--write' only",
       view,
       "",
       false,
       true,
       automatic},
      {{"--strict", "a.dat"},
       "option '--strict' goes with '--check' only",
       view,
       "",
       false,
       false,
       automatic},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "<" + a + ">";
    CommandLine command = parse_command_line(c.args);
    EXPECT_EQ(command.usage_error, c.error) << shown;
    // The message and the request must agree: an empty usage_error goes with kRun, any other with
    // kUsageError.
    EXPECT_EQ(command.request, c.error.empty() ? Request::kRun : Request::kUsageError) << shown;
    EXPECT_EQ(command.mode, c.mode) << shown;
    EXPECT_EQ(command.mode_value, c.write_to) << shown;
    EXPECT_EQ(command.from_json, c.from_json) << shown;
    EXPECT_EQ(command.force, c.force) << shown;
    EXPECT_EQ(command.input_encoding, c.input) << shown;
  }
  EXPECT_TRUE(parse_command_line({"--check", "--strict", "a.dat"}).strict);
}

// The suggestion added to an unknown option's message. It is made only when one name is nearest
// and at most two edits away.
TEST(ParseCommandLine, AnUnknownLongOptionNamesTheOneWithinTwoEdits) {
  struct Case {
    const char* arg;
    const char* error;
  };
  // Only the part before "=" is compared, so "--jsno=x" still finds --json. The raw bytes are
  // compared, not their escaped form: "sumary" plus one escape byte is two edits from "summary"
  // (add an m, drop the byte), while the four characters "\x1b" in its place would make five. With
  // "[2J" behind the byte it is five edits, and nothing is suggested. The line break before "Did
  // you mean" belongs to the message and is not escaped.
  const Case cases[] = {
      {"--sumary", "unrecognized option '--sumary'\nDid you mean '--summary'?"},
      {"--jsno=x", "unrecognized option '--jsno=x'\nDid you mean '--json'?"},
      {"--encodng", "unrecognized option '--encodng'\nDid you mean '--encoding'?"},
      {"--vershon", "unrecognized option '--vershon'\nDid you mean '--version'?"},
      {"--sumary\x1b[2J", "unrecognized option '--sumary\\x1b[2J'"},
      {"--sumary\x1b", "unrecognized option '--sumary\\x1b'\nDid you mean '--summary'?"},
      // Three edits from --summary; two from both --force and --sort.
      {"--summmmmary", "unrecognized option '--summmmmary'"},
      {"--fork", "unrecognized option '--fork'"},
      {"--colour", "unrecognized option '--colour'"},
  };
  for (const Case& c : cases) {
    CommandLine command = parse_command_line({c.arg, "a.dat"});
    EXPECT_EQ(command.request, Request::kUsageError) << c.arg;
    EXPECT_EQ(command.usage_error, c.error) << c.arg;
  }
}

// Whether text holds a byte that could drive a terminal.
bool holds_control(std::string_view text) {
  for (char c : text) {
    // char may be signed; without the cast, bytes from 0x80 up could be negative, count as below
    // 0x20 and be reported as controls.
    auto b = static_cast<unsigned char>(c);
    // A line feed counts as well, so this suits only messages of one line, not those with a "Did
    // you mean" line.
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

// Sends control bytes through the options that check a value, and then through the user's
// defaults. Both ways must give a message that quotes the bytes in escaped form.
TEST(InvalidValue, EveryOptionAndVariableEscapesWhatWasGiven) {
  // An escape sequence, a carriage return and a byte that is not UTF-8 by itself. The expected
  // text shows the forms used: \r has its short name, the others are given in hex, and the
  // printable "[2J" stays as it is.
  const std::string hostile = "\x1b[2J\r\x80";
  const std::string escaped = "'\\x1b[2J\\r\\x80'";
  std::vector<std::string> takes_value;
  for (std::span<const LongOption> table : {output_options(), mode_options(), info_options()}) {
    for (const LongOption& o : table) {
      // A value_name is what marks an option as taking a value; the rest would fail with "doesn't
      // allow an argument" instead.
      if (!o.value_name.empty()) takes_value.emplace_back(o.name);
    }
  }
  for (const OutputMode& m : output_modes()) {
    // --write takes any file name.
    if (m.take_value != nullptr && m.mode != Mode::kWrite) takes_value.emplace_back(m.option);
  }
  // Stops the test if the tables yield too few names for the loop below to mean anything.
  ASSERT_GE(takes_value.size(), 5u);
  for (const std::string& name : takes_value) {
    CommandLine command = parse_command_line({"--" + name + "=" + hostile, "a.dat"});
    EXPECT_EQ(command.request, Request::kUsageError) << name;
    // Searched for rather than compared whole, because the list of accepted values that follows
    // differs from option to option.
    EXPECT_NE(command.usage_error.find("invalid argument " + escaped + " for '--" + name + "'"),
              std::string::npos)
        << command.usage_error;
    EXPECT_FALSE(holds_control(command.usage_error)) << name;
  }
  // The two defaults are tried one at a time, so that an error about one cannot hide a missing
  // check of the other.
  for (UserDefaults defaults : {UserDefaults{hostile, std::nullopt}, {std::nullopt, hostile}}) {
    TextChoice choice;
    // The empty command line sets neither encoding nor ambiguous, which leaves the choice to the
    // defaults.
    std::string error = choose_text(parse_command_line({}), defaults, choice);
    // Position 0 means that the message begins with this text. The variable's name is cut off
    // after "QMVIEW_" so that one check serves both.
    EXPECT_EQ(error.find("invalid value " + escaped + " of QMVIEW_"), 0u) << error;
    EXPECT_FALSE(holds_control(error)) << error;
  }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The summary's options: what each takes, and the modes it goes with.
TEST(ParseCommandLine, SummaryAndFilterOptions) {
  // --where works with the summary, JSON and check modes but not with --write or --diff. --totals
  // and --headings need the CSV form, so choosing the summary alone is not enough. A list is
  // refused whole for one bad key: "mech,,at" fails for the empty key in its middle. "pilot>3"
  // fails because names have no order, only =, != and ~. Messages that list the keys call
  // summary_key_list(), so a new summary column does not break these rows.
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  } cases[] = {
      {{"--summary", "--sort=-weight,pilot", "--columns=mech,at", "a.dat"}, ""},
      {{"--summary=csv", "--totals", "--headings=ja", "--columns=all"}, ""},
      {{"--where=weight>300", "--where", "pilot~a", "a.dat"}, ""},
      {{"--json", "--where=at>=1"}, ""},
      {{"--check", "--where=file~x"}, ""},
      {{"--sort=weight"}, "option '--sort' goes with '--summary'"},
      {{"--columns=mech"}, "option '--columns' goes with '--summary'"},
      {{"--summary", "--totals"}, "option '--totals' goes with '--summary=csv'"},
      {{"--summary", "--headings=ja"}, "option '--headings' goes with '--summary=csv'"},
      {{"--where=at>1", "--write=b.dat", "a.dat"},
       "option '--where' cannot be used with '--write'"},
      {{"--where=at>1", "--diff", "a.dat", "b.dat"},
       "option '--where' cannot be used with '--diff'"},
      {{"--diff", "a.dat"}, "option '--diff' compares two units: give two FILEs"},
      {{"--diff", "a.dat", "b.dat", "c.dat"}, "option '--diff' compares two units: give two FILEs"},
      {{"--from-json", "--write=b.dat", "u.jsonl", "v.jsonl"},
       "option '--write' writes one unit: give one JSON Lines file, or none for standard input"},
      {{"--encoding=latin1", "a.dat"},
       "invalid argument 'latin1' for '--encoding' (use auto, sjis or utf-8)"},
      {{"--ambiguous=half", "a.dat"},
       "invalid argument 'half' for '--ambiguous' (use auto, narrow or wide)"},
      {{"--summary=csv", "--headings=en"},
       "invalid argument 'en' for '--headings' (use keys or ja)"},
      {{"--summary", "--columns=mech,,at"},
       "invalid argument 'mech,,at' for '--columns' (use all, or keys separated by commas: " +
           summary_key_list() + ")"},
      {{"--summary", "--sort=weight,\x1b"},
       "invalid argument 'weight,\\x1b' for '--sort' (use " + summary_key_list() +
           ", or - and one of them; several separated by commas)"},
      {{"--where=pilot>3"},
       "invalid argument 'pilot>3' for '--where' (use KEY OP VALUE: OP = != < <= > >= for a "
       "number, = != ~ for file, mech and pilot; KEY one of " +
           summary_key_list() + ")"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "<" + a + ">";
    const CommandLine command = parse_command_line(c.args);
    EXPECT_EQ(command.usage_error, c.error) << shown;
  }
  // --diff and --json are one mode in either order.
  for (const Args& args :
       {Args{"--json", "--diff", "a", "b"}, Args{"--diff", "--json", "a", "b"}}) {
    const CommandLine command = parse_command_line(args);
    // Elsewhere two mode options conflict, as --check and --json do; here --json turns into a
    // setting of --diff, and kDiff must win even when --json came first.
    EXPECT_EQ(command.mode, Mode::kDiff);
    EXPECT_TRUE(command.diff_json);
  }
  const CommandLine command =
      parse_command_line({"--summary", "--sort=-weight,pilot", "--where=pilot=星野", "a.dat"});
  // An assertion that ends the test, since the next lines index the vector and would read past its
  // end if a key were missing.
  ASSERT_EQ(command.summary_sort.size(), 2u);
  // The "-" before "weight" asks for descending order and is not part of the key. The keys keep
  // the order given, so pilot comes second.
  EXPECT_TRUE(command.summary_sort[0].descending);
  EXPECT_EQ(command.summary_sort[1].column->key, "pilot");
  // What was typed in UTF-8 is compared with the unit's Shift-JIS names.
  ASSERT_EQ(command.filters.size(), 1u);
  // The expected side is the name in Shift-JIS bytes; comparing with the plain literal would fail,
  // as its UTF-8 bytes differ.
  EXPECT_EQ(command.filters[0].text, "星野"_sj.str());
}

}  // namespace
}  // namespace qm
