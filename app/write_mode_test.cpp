#include "app/modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/cp932_decoder.h"
#include "sjis/format.h"
#include "sjis/utf8_sink.h"
#include "support/captured_output.h"
#include "support/string_sink.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

const std::string kSample = QMVIEW_SOURCE_DIR "/examples/iron_boar.dat";

struct Outcome {
  int status;
  std::string out;
  std::string err;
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
  const std::string command = "'" QMVIEW_BINARY "' --json '" + kSample +
                              "' | '" QMVIEW_BINARY "' --from-json --write='" + path("piped.dat") +
                              "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(test::read_file(path("piped.dat")), test::read_file(kSample));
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

TEST_F(WriteUnit, NeverLosesAFile) {
  const std::string target = dir().write("target.dat", "old");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // a part of standard error
  };
  const Case cases[] = {
      {"the target exists", {"--write=" + target, kSample}, "exists; give --force to replace it"},
      {"a folder that does not exist",
       {"--write=" + path("missing/unit.dat"), kSample},
       "cannot make a new file in its folder"},
      {"a folder as the target",
       {"--force", "--write=" + dir().path().string(), kSample},
       "no plain file"},
      {"an input that cannot be loaded",
       {"--force", "--write=" + target, path("none.dat")},
       "cannot be loaded"},
  };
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

TEST_F(WriteUnit, TellsWhatTheFileCannotHold) {
  // A short file: its 59 texts after line 2 are absent, and the writer
  // writes them as "(null)".
  const std::string input = dir().write("short.dat", "1,2\r\n\"a\"\r\n");
  Outcome r = run({"--write=" + path("out.dat"), input});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("cannot hold 59 of the members as they were"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("spare_03_1 (absent, written as \"(null)\")"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(path("out.dat")));
}

}  // namespace
}  // namespace qm
