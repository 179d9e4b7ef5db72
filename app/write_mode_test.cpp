#include "app/modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/cp932_decoder.h"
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

  Outcome two =
      run({"--from-json", "--write=" + path("out.dat"), dir().write("two.jsonl", line + line)});
  EXPECT_EQ(two.status, 1);
  EXPECT_NE(two.err.find("holds 2 units"), std::string::npos) << two.err;
  EXPECT_FALSE(fs::exists(path("out.dat")));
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
