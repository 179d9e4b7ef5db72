/*
 * Runs the whole program through run_arguments with its output captured, and compares exit status
 * and text. One test turns a sample unit into a UTF-8 copy with bare line feeds, then shows it,
 * checks it with and without --strict, checks it beside a damaged file, and checks it as
 * Shift-JIS. The first check fixes the copy's exact findings, and the runs after it build on that
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/cp932_decoder.h"
#include "platform/sink.h"
#include "sjis/utf8_sink.h"
#include "support/captured_output.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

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

// The search goes on one byte after each match, not past its end, so overlapping matches count
// too: "aa" stands twice in "aaa".
int count(const std::string& text, std::string_view part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A sample unit as an editor saves it (UTF-8, LF): the same report, and
// only warnings, which fail the check with --strict alone.
TEST(CheckMode, AnEditorsCopyShowsTheSameReportAndPassesWithWarnings) {
  if (!Cp932Decoder().available()) GTEST_SKIP() << "this system has no code page 932 converter";
  const std::string sample = QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat";
  std::string lf = test::read_file(sample);
  // Every CR goes, so no CR LF pair is left: this is why the check below counts 67 of 67 line ends
  // as bare line feeds.
  lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
  StringSink utf8;
  {
    Utf8Sink sink(utf8);
    sink.write(lf);
  }
  const test::TempDir dir;
  const std::string copy = dir.write("copy.dat", utf8.text);

  Outcome original = run({"/W2", "/G2", "/A2", "/D2", sample});
  // The two reports can be compared whole, though the paths differ, because the status line with
  // the file's name goes to standard error.
  Outcome edited = run({"/W2", "/G2", "/A2", "/D2", copy});
  EXPECT_EQ(edited.status, 0);
  EXPECT_EQ(edited.out, original.out);

  Outcome check = run({"--check", copy});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, copy +
                           ":0:0: warning: UTF-8 where the game's own tools read Shift-JIS: the "
                           "viewer reads the file as UTF-8, as it is well-formed UTF-8 "
                           "throughout, and converts it to code page 932 (qmview --write puts "
                           "it in the game's format)\n" +
                           copy +
                           ":1:2: warning: a line feed without a CR before it: the viewer takes "
                           "it for a line end all the same (67 of the 67 line ends read are "
                           "like it)\n");
  EXPECT_EQ(check.err, "");

  Outcome strict = run({"--check", "--strict", copy});
  EXPECT_EQ(strict.status, 1);
  // The option changes the verdict alone; the findings stay the same to the byte.
  EXPECT_EQ(strict.out, check.out);

  // An error among the warnings fails the check without --strict.
  const std::string damaged = QMVIEW_SOURCE_DIR "/tests/cli/fixtures/damaged.dat";
  Outcome both = run({"--check", copy, damaged});
  EXPECT_EQ(both.status, 1);
  // The copy alone accounts for both warnings, so the damaged file adds two errors and no warning.
  EXPECT_EQ(count(both.out, ": warning: "), 2);
  EXPECT_EQ(count(both.out, ": error: "), 2);
  // Shift-JIS as asked: the UTF-8 bytes are lead bytes gone wrong.
  Outcome sjis = run({"--check", "--input-encoding=sjis", copy});
  EXPECT_EQ(sjis.status, 1);
  EXPECT_EQ(count(sjis.out, "UTF-8"), 0);
}

}  // namespace
}  // namespace qm
