#include "app/modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/cp932_decoder.h"
#include "platform/sink.h"
#include "sjis/format.h"
#include "sjis/literal.h"
#include "sjis/utf8_sink.h"
#include "support/captured_output.h"
#include "support/failing_allocation.h"
#include "support/temp_dir.h"
#include "unitfile/input_text.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace qm {
namespace {

namespace fs = std::filesystem;

const std::string kSample = QMVIEW_SOURCE_DIR "/examples/iron_boar.dat";

struct Outcome {
  int status;
  std::string out;
  std::string err;
  bool operator==(const Outcome&) const = default;
};

Outcome run(const std::vector<std::string>& args) {
  int status = 0;
  CapturedOutput output =
      capture_output([&](Streams& s) { status = run_arguments(args, s.out, s.err); });
  return Outcome{status, output.out, output.err};
}

class WriteUnit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Cp932Decoder().available()) GTEST_SKIP() << "this system has no code page 932 converter";
  }
  std::string path(const char* name) const { return (dir_.path() / name).string(); }
  const test::TempDir& dir() const { return dir_; }

 private:
  test::TempDir dir_;
};

// What an editor makes of a sample: UTF-8, LF line ends.
std::string editor_copy(const std::string& cp932) {
  std::string lf = cp932;
  lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
  StringSink utf8;
  Utf8Sink sink(utf8);
  sink.write(lf);
  sink.finish();
  return utf8.text;
}

TEST_F(WriteUnit, AnEditorsCopyAndTheJsonGoBackToTheGamesBytes) {
  const std::string original = test::read_file(kSample);
  const std::string copy = dir().write("copy.dat", editor_copy(original));
  Outcome written = run({"--write=" + path("back.dat"), copy});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(test::read_file(path("back.dat")), original);

  Outcome json = run({"--json", kSample});
  ASSERT_EQ(json.status, 0);
  const std::string lines = dir().write("unit.jsonl", json.out);
  Outcome from_json = run({"--from-json", "--write", path("from_json.dat"), lines});
  EXPECT_EQ(from_json.status, 0) << from_json.err;
  EXPECT_EQ(test::read_file(path("from_json.dat")), original);
}

// The pipeline of an edit: --json into --from-json on standard input.
TEST_F(WriteUnit, FromJsonReadsStandardInput) {
#ifdef _WIN32
  GTEST_SKIP() << "the pipeline is written for a POSIX shell";
#endif
  const std::string command = "'" QMVIEW_BINARY "' --json '" + kSample +
                              "' | '" QMVIEW_BINARY "' --from-json --write='" + path("piped.dat") +
                              "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(test::read_file(path("piped.dat")), test::read_file(kSample));
}

// A line of JSON Lines may end in CR LF, as an editor on Windows saves
// it, or in nothing at the end of the input.
TEST_F(WriteUnit, AJsonLineEndedByCrLfOrByNothingIsRead) {
  Outcome json = run({"--json", kSample});
  ASSERT_EQ(json.status, 0);
  const std::string line = json.out.substr(0, json.out.size() - 1);
  for (const std::string& lines : {"\r\n" + line + "\r\n\r\n", line}) {
    const std::string input = dir().write("unit.jsonl", lines);
    Outcome written = run({"--from-json", "--force", "--write=" + path("unit.dat"), input});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(test::read_file(path("unit.dat")), test::read_file(kSample));
  }
}

TEST_F(WriteUnit, NothingIsWrittenOnBadJsonAndEachBadLineIsTold) {
  Outcome json = run({"--json", kSample});
  std::string line = json.out;
  std::string bad = line;
  bad.replace(bad.find("\"wins\":"), 7, "\"wins\":\"x\",\"w\":");
  const std::string input = dir().write("bad.jsonl", "\n" + bad + line + "[]\n");
  Outcome r = run({"--from-json", "--write=" + path("out.dat"), input});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "qmview: " + input + ":2: w: unknown member\n" + "qmview: " + input +
                       ":4: the line is an array, not a unit's object\n" +
                       "qmview: nothing written\n");
  EXPECT_FALSE(fs::exists(path("out.dat")));

  const std::string two = dir().write("two.jsonl", line + "[]\n" + line + "[]\n");
  Outcome second = run({"--from-json", "--write=" + path("out.dat"), two});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, "qmview: " + two + ":2: the line is an array, not a unit's object\n" +
                            "qmview: " + two +
                            ":3: a second unit; --write writes one, one a line\n" +
                            "qmview: nothing written\n");
  EXPECT_FALSE(fs::exists(path("out.dat")));
}

// Whatever the input holds, reading it takes memory and messages bounded
// by the limits, not by the input's size.
TEST_F(WriteUnit, JsonInputIsReadWithinItsLimits) {
  const std::string line = run({"--json", kSample}).out;
  struct Case {
    const char* name;
    std::string input;
    int status;
    std::string err;  // with NAME for the input's name
  };
  std::string garbage;
  for (int i = 0; i < 1000; ++i) garbage += "x\n";
  std::string errors;
  for (int i = 1; i <= 10; ++i) {
    errors += format(
        "qmview: NAME:%d: not valid JSON: parse error at line 1, column 1: syntax "
        "error while parsing value - invalid literal\n",
        i);
  }
  const std::string longest(16 * 1024 * 1024, ' ');
  const Case cases[] = {
      {"nothing", "", 1, "qmview: NAME: holds no unit\nqmview: nothing written\n"},
      {"blank lines only", "\n \t\r\n\n", 1,
       "qmview: NAME: holds no unit\nqmview: nothing written\n"},
      {"reading stops at the tenth bad line", garbage + line, 1,
       errors + "qmview: NAME: 10 lines in error; the rest is not read\nqmview: nothing written\n"},
      {"a line at the limit", "\n" + longest + "\n" + line, 0, ""},
      {"a line over it", "\n" + longest + " \n" + line, 1,
       "qmview: NAME:2: longer than 16777216 bytes, the most a line may hold\n"
       "qmview: nothing written\n"},
      {"a unit without a line end, after a long blank",
       longest + "\n" + line.substr(0, line.size() - 1), 0, ""},
  };
  for (const Case& c : cases) {
    const std::string input = dir().write("input.jsonl", c.input);
    fs::remove(path("out.dat"));
    Outcome r = run({"--from-json", "--write=" + path("out.dat"), input});
    EXPECT_EQ(r.status, c.status) << c.name;
    std::string err = c.err;
    for (std::size_t at; (at = err.find("NAME")) != std::string::npos;) err.replace(at, 4, input);
    EXPECT_EQ(r.err, err) << c.name;
    EXPECT_EQ(fs::exists(path("out.dat")), c.status == 0) << c.name;
  }
}

// A unit line longer than any one read: it is read whole, its long text
// and the members after it alike.
TEST_F(WriteUnit, AUnitLineLongerThanAReadComesBackWhole) {
  std::string line = run({"--json", kSample}).out;
  const std::string name = "\"pilot_name\":\"";
  line.insert(line.find(name) + name.size(), std::string(200 * 1024, 'a'));
  Outcome r = run({"--from-json", "--write=" + path("long.dat"), dir().write("long.jsonl", line)});
  ASSERT_EQ(r.status, 0) << r.err;
  Outcome again = run({"--json", path("long.dat")});
  EXPECT_EQ(again.out.substr(again.out.find(',')), line.substr(line.find(',')));
}

TEST_F(WriteUnit, NeverLosesAFileAndNamesWhatStandsInTheWay) {
  const std::string target = dir().write("target.dat", "old");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // a part of standard error
  };
  std::vector<Case> cases = {
      {"the target exists", {"--write=" + target, kSample}, "exists; give --force to replace it"},
      {"a folder that does not exist",
       {"--write=" + path("missing/unit.dat"), kSample},
       ": the folder '" + path("missing") + "' does not exist; nothing written\n"},
      {"a folder as the target",
       {"--force", "--write=" + dir().path().string(), kSample},
       "no plain file"},
      {"an input that cannot be loaded",
       {"--force", "--write=" + target, path("none.dat")},
       "cannot be loaded"},
  };
#ifndef _WIN32
  fs::create_symlink("gone/unit.dat", path("dangling.dat"));
  cases.push_back({"a link to nothing",
                   {"--write=" + path("dangling.dat"), kSample},
                   "dangling.dat: is a symbolic link to 'gone/unit.dat', which does not exist; "
                   "nothing written\n"});
  cases.push_back({"a name under a plain file",
                   {"--write=" + target + "/sub/unit.dat", kSample},
                   "unit.dat: '" + target + "' is no folder; nothing written\n"});
  fs::create_symlink("loop.dat", path("loop.dat"));
  cases.push_back({"a link that leads back to itself",
                   {"--write=" + path("loop.dat"), kSample},
                   "loop.dat: cannot make a new file in the folder '" + dir().path().string() +
                       "': " + std::strerror(ELOOP) + "; nothing written\n"});
#endif
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(test::read_file(target), "old") << c.name;
  }
  Outcome forced = run({"--write=" + target, "--force", kSample});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(test::read_file(target), test::read_file(kSample));
}

TEST_F(WriteUnit, ATildeAfterTheEqualsSignGetsAHintAtATerminal) {
  RunPlace terminal;
  terminal.err.terminal = true;
  StringSink out;
  StringSink err;
  const std::string target = "~/qmview-no-such-folder/x.dat";
  EXPECT_EQ(run_arguments({"--write=" + target, kSample}, out, err, terminal), 1);
  EXPECT_NE(err.text.find("the folder '~/qmview-no-such-folder' does not exist"), std::string::npos)
      << err.text;
  EXPECT_NE(
      err.text.find("hint: the shell does not expand ~ after =; write --write " + target + "\n"),
      std::string::npos)
      << err.text;
  EXPECT_EQ(run({"--write=" + target, kSample}).err.find("hint:"), std::string::npos);
}

TEST_F(WriteUnit, AnEmptyFileBecomesAUnitWithoutWeaponsOrNull) {
  // Every text of an empty file is absent: written as "", not "(null)",
  // so no weapon or pilot appears that the file did not have.
  const std::string empty = dir().write("empty.dat", "");
  Outcome written = run({"--write=" + path("out.dat"), empty});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.err, "");
  Outcome report = run({"/W2", path("out.dat")});
  // The report is the empty file's, less the "(null)" that it printed.
  std::string before = run({"/W2", empty}).out;
  for (std::size_t at; (at = before.find("(null)")) != std::string::npos;) before.erase(at, 6);
  EXPECT_EQ(report.out, before);
  EXPECT_EQ(test::read_file(path("out.dat")).find("(null)"), std::string::npos);
  EXPECT_NE(report.out.find("ドーラー　　：不在"_sj.str()), std::string::npos) << report.out;
  // The weapons table ends at its rule: no weapon row after it.
  const std::string rule = "------------------------ --------- ";
  std::size_t table = report.out.find(rule);
  ASSERT_NE(table, std::string::npos);
  std::size_t next_line = report.out.find('\n', table) + 1;
  EXPECT_EQ(report.out.substr(next_line, 8), "総合防御"_sj.str().substr(0, 8)) << report.out;
}

// A text that would shift every later field: refused by both routes in
// the same words, each naming the member with its line and field in the
// unit file, with nothing written.
TEST_F(WriteUnit, ATextThatWouldNotReadBackIsRefusedByBothRoutesAlike) {
  // The field "ab"c loads as the text ab" (its last byte dropped), whose
  // odd quote would leave the written field open.
  std::string file = test::read_file(kSample);
  const std::size_t pilot =
      file.find("\r\n", file.find("\r\n", file.find("\r\n", file.find("\r\n") + 2) + 2) + 2) + 2;
  file.replace(pilot, file.find(',', pilot) - pilot, "\"ab\"c");
  const std::string input = dir().write("odd.dat", file);
  const std::string target = dir().write("target.dat", "old");
  const std::string refusal =
      "pilot_name (5:1) holds an odd number of double quotes, which would shift every later "
      "field\nqmview: " +
      target + ": nothing written\n";
  Outcome r = run({"--force", "--write=" + target, input});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "qmview: " + input + ": " + refusal);
  EXPECT_EQ(test::read_file(target), "old");

  // The same text through --json and back, from the second line.
  Outcome json = run({"--json", input});
  const std::string lines = dir().write("odd.jsonl", "\n" + json.out);
  Outcome from_json = run({"--from-json", "--force", "--write=" + target, lines});
  EXPECT_EQ(from_json.status, 1);
  EXPECT_EQ(from_json.err, "qmview: " + lines + ":2: " + refusal);
  EXPECT_EQ(test::read_file(target), "old");
}

// Every text of a JSON line that the file cannot hold is named, in file
// order, with the writer's words.
TEST_F(WriteUnit, EachTextOfAJsonLineThatTheFileCannotHoldIsNamed) {
  Outcome json = run({"--json", kSample});
  ASSERT_EQ(json.status, 0);
  std::string line = json.out;
  auto set = [&](std::string_view member, std::string_view value) {
    const std::string key = "\"" + std::string(member) + "\":";
    const std::size_t at = line.find(key);
    ASSERT_NE(at, std::string::npos) << member;
    const std::size_t from = at + key.size();
    std::size_t to = line.find_first_of(",}", from);
    if (line[from] == '"') to = line.find('"', from + 1) + 1;
    line.replace(from, to - from, value);
  };
  set("pilot_name", R"("a\u0000b")");
  set("mech_name", R"("a\"b,c\"d")");
  const std::string target = path("out.dat");
  const std::string lines = dir().write("bad.jsonl", line);
  Outcome r = run({"--from-json", "--write=" + target, lines});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "qmview: " + lines +
                       ":1: pilot_name (5:1) holds a NUL byte, which would end the field "
                       "there\nqmview: " +
                       lines +
                       ":1: mech_name (50:1) holds a comma or a line end after an odd number of "
                       "double quotes, which would end the field there and shift every later "
                       "field\nqmview: " +
                       target + ": nothing written\n");
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(WriteUnit, ANulAnywhereInAJsonLineIsAnError) {
  const std::string line = run({"--json", kSample}).out;
  for (const std::string& bad : {line.substr(0, line.size() - 1) + std::string(1, '\0') + "x\n",
                                 line.substr(0, line.size() - 1) + std::string(1, '\0') + line}) {
    Outcome r =
        run({"--from-json", "--write=" + path("out.dat"), dir().write("with_a_nul.jsonl", bad)});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(":1: a NUL byte in the line"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("out.dat")));
  }
}

TEST_F(WriteUnit, StandardOutputIsNoTarget) {
  Outcome dash = run({"--write=-", kSample});
  EXPECT_EQ(dash.status, 2);
  EXPECT_NE(dash.err.find("--write writes no standard output"), std::string::npos) << dash.err;
  EXPECT_FALSE(fs::exists("-"));
  Outcome named = run({"--write=" + path("-"), kSample});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_TRUE(fs::exists(path("-")));
}

#ifndef _WIN32
// Names in messages are written as the status lines write them: a UTF-8
// name stays readable on a UTF-8 stream. (Windows names are code page
// 932 to the program.)
TEST_F(WriteUnit, MessagesNameFilesAsStatusLinesDo) {
  const std::string name = "ユニット.dat";  // UTF-8, as the system gives it
  const std::string target = dir().write(name, "old");
  Outcome r = run({"--encoding=utf-8", "--write=" + target, kSample});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "qmview: " + target + ": exists; give --force to replace it. Nothing written\n");
}
#endif

// Characters that code page 932 lacks become 〓, and every mode that shows
// the unit says how many: --json as a member, --check at their line and
// field. While a line counts them, --from-json takes each mark for one of
// them and refuses its member, as --write does the file; once the texts
// hold no mark, the line is written.
TEST_F(WriteUnit, EveryViewCountsTheCharactersThatBecameMarks) {
  const std::string unit =
      dir().write("lacking.dat", "1,2\r\n\"\"\r\n\"\"\r\n3\r\n\"神崎アキラ🚀\",20,\"𠮷\"\r\n");
  Outcome json = run({"--json", unit});
  EXPECT_NE(json.out.find("\",\"replaced_characters\":2,\"mech_price\":1,"), std::string::npos)
      << json.out;
  Outcome check = run({"--check", unit});
  EXPECT_NE(check.out.find(unit +
                           ":5:1: error: 1 character that code page 932 lacks: the viewer reads "
                           "it as U+3013 GETA MARK\n" +
                           unit + ":5:3: error: 1 character"),
            std::string::npos)
      << check.out;
  const std::string line = dir().write("l.jsonl", json.out);
  Outcome back = run({"--from-json", "--write=" + path("back.dat"), line});
  EXPECT_EQ(back.status, 1);
  for (const char* member : {":1: pilot_name (5:1) holds a", ":1: pilot_gender (5:3) holds a"}) {
    EXPECT_NE(back.err.find(line + member), std::string::npos) << back.err;
  }
  EXPECT_FALSE(fs::exists(path("back.dat")));
  std::string mended = json.out;
  for (std::size_t at; (at = mended.find("〓")) != std::string::npos;) mended.replace(at, 3, "ア");
  back = run({"--from-json", "--write=" + path("back.dat"), dir().write("m.jsonl", mended)});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_NE(test::read_file(path("back.dat")).find("\r\n\"神崎アキラア\",20,\"ア\","_sj),
            std::string::npos);
}

// A write never passes a mark off as the character it stands for: a member
// that held a character code page 932 lacks is refused, with its line and
// field, by both routes, and nothing is written. The file's own 〓 is a
// character like any other, and one after the unit's last field no
// member's: such a unit is written, with no word of a mark.
TEST_F(WriteUnit, AMemberThatHeldACharacterTheCodePageLacksIsRefused) {
  const std::string copy = editor_copy(test::read_file(kSample));
  auto with = [&](std::string_view from, std::string_view to) {
    std::string text = copy;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  Outcome json = run({"--json", kSample});
  ASSERT_EQ(json.status, 0);
  std::string line = json.out;
  line.replace(line.find("鬼塚"), std::string_view("鬼塚").size(), "🚀");
  const std::string lacks =
      ") holds a character that code page 932 lacks or a byte that is no "
      "UTF-8, which the file cannot hold: it would be written as U+3013 "
      "GETA MARK\n";
  struct Case {
    const char* name;
    bool from_json;
    std::string text;
    std::string refused;  // the member's line of the message; empty: written
  };
  const Case cases[] = {
      {"rocket.jsonl", true, line, ":1: pilot_name (5:1" + lacks},
      {"kanji.dat", false, with("鬼塚", "𠮷塚"), ": pilot_name (5:1" + lacks},
      {"own_mark.dat", false, with("鬼塚", "〓塚") + "\"𠮷\"\n", ""},
      {"two.dat", false, with("鬼塚", "〓塚").replace(copy.find("アイアンボア") + 3, 0, "🚀"),
       ": mech_name (50:1" + lacks},
  };
  for (const Case& c : cases) {
    const std::string input = dir().write(c.name, c.text);
    const std::string target = input + ".out";
    std::vector<std::string> args = {"--write=" + target, input};
    if (c.from_json) args.insert(args.begin(), "--from-json");
    Outcome r = run(args);
    if (c.refused.empty()) {
      EXPECT_EQ(r.status, 0) << c.name;
      EXPECT_EQ(r.err, "qmview: " + target + ": written in Shift-JIS from a file read as UTF-8\n");
      EXPECT_NE(test::read_file(target).find("\"〓塚"_sj), std::string::npos) << c.name;
      continue;
    }
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err, "qmview: " + input + c.refused + "qmview: " + target + ": nothing written\n")
        << c.name;
    for (const auto& entry : fs::directory_iterator(dir().path())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".qmview-")) << c.name;
    }
    EXPECT_FALSE(fs::exists(target)) << c.name;
  }
}

// Whichever allocation fails, the old file stays as it was unless the
// whole unit was written, and nothing is left beside it.
TEST_F(WriteUnit, RunningOutOfMemoryNeverWritesAUnitThatLostMembers) {
  const std::string target = dir().write("target.dat", "old");
  const std::string expected = test::read_file(kSample);
  const std::vector<std::string> args = {"--force", "--write=" + target, kSample};
  int written = 0;
  for (int skip = 0;; ++skip) {
    int status = 0;
    bool failed = false;
    {
      StringSink out;
      StringSink err;
      out.text.reserve(1 << 16);
      err.text.reserve(1 << 16);
      test::FailingAllocation failing(skip);
      status = run_arguments(args, out, err);
      failed = failing.failed();
    }
    const std::string now = test::read_file(target);
    if (status == 0) {
      EXPECT_EQ(now, expected) << skip;
      ++written;
    } else {
      EXPECT_EQ(now, "old") << skip;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir().path())) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"target.dat"}) << skip;
    if (!failed) break;
    if (status == 0) dir().write("target.dat", "old");
  }
  EXPECT_GE(written, 1);
}

#ifndef _WIN32
// A write that fails part way (here at the file size limit, as on a full
// disk) of a file that did not exist says that nothing was written, and
// leaves nothing behind: the program is not ended by SIGXFSZ.
TEST_F(WriteUnit, AWriteThatFailsPartWayLeavesNothing) {
  const std::string target = path("new.dat");
  EXPECT_EXIT(
      {
        rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &limit);
        StringSink out;
        StringSink err;
        const int status = run_arguments({"--write=" + target, kSample}, out, err);
        const bool told = err.text.find(": cannot be written: ") != std::string::npos &&
                          err.text.ends_with("; nothing written\n");
        std::_Exit(status == 1 && told ? 3 : 0);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir().path()), fs::directory_iterator()), 0);
}
#endif

}  // namespace
}  // namespace qm
