#include "app/hints.h"

#include <gtest/gtest.h>

#include <string>

#include "app/run.h"
#include "platform/cp932_decoder.h"
#include "platform/sink.h"
#include "support/failing_allocation.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

// The hints of a run at a terminal, and what --check says of the file.
struct Seen {
  std::string hints;
  std::string check;
};

Seen seen(const std::string& file) {
  RunPlace terminal;
  terminal.err.terminal = true;
  StringSink out;
  StringSink err;
  run_arguments({file}, out, err, terminal);
  std::string hints;
  for (std::size_t at = err.text.find("hint: "); at != std::string::npos;
       at = err.text.find("hint: ", at + 1)) {
    hints += err.text.substr(at, err.text.find('\n', at) + 1 - at);
  }
  StringSink check;
  run_arguments({"--check", file}, check, err);
  return {hints, check.text};
}

// The hint takes the loader's own reading: what it says of the encoding
// is what --check says, however far into the file the bytes decide it.
TEST(Hints, TellTheEncodingTheLoaderRead) {
  if (!Cp932Decoder().available()) GTEST_SKIP() << "this system has no code page 932 converter";
  const test::TempDir dir;
  // UTF-8 names, then a long text, then a byte that is no UTF-8 past the
  // first 64 KiB: the file is Shift-JIS.
  const std::string start = "1,2\r\n\"\"\r\n\"\"\r\n3\r\n\"神崎アキラ\",20\r\n\"";
  const std::string late =
      dir.write("late.dat", start + std::string(70000, 'a') + "\x82\xA0\"\r\n");
  Seen shift_jis = seen(late);
  EXPECT_EQ(shift_jis.hints.find("UTF-8"), std::string::npos) << shift_jis.hints;
  EXPECT_EQ(shift_jis.check.find("UTF-8"), std::string::npos) << shift_jis.check;

  const std::string utf8 = dir.write("utf8.dat", start + "\"\r\n");
  Seen read_utf8 = seen(utf8);
  EXPECT_NE(read_utf8.hints.find("hint: the file is UTF-8 text and was read as such"),
            std::string::npos)
      << read_utf8.hints;
  EXPECT_NE(read_utf8.check.find("UTF-8"), std::string::npos) << read_utf8.check;

  // ﾎｱ as Shift-JIS, α as UTF-8: not clearly Japanese, so Shift-JIS.
  const std::string both = dir.write("both.dat", "1,2\r\n\"\"\r\n\"\"\r\n3\r\n\"α\",20\r\n");
  Seen either = seen(both);
  EXPECT_EQ(either.hints.rfind("hint: the file was read as Shift-JIS, though it is well-formed "
                               "UTF-8 too; --input-encoding=utf-8 reads it as UTF-8\n",
                               0),
            0u)
      << either.hints;
  EXPECT_NE(either.check.find("well-formed UTF-8 too"), std::string::npos) << either.check;

  const std::string lacking = dir.write("lacking.dat", start + "🚀\"\r\n");
  Seen marks = seen(lacking);
  EXPECT_NE(marks.hints.find("hint: 1 character that code page 932 lacks became \x81\xAC; qmview "
                             "--check "),
            std::string::npos)
      << marks.hints;
}

// The layout hint counts errors: a file with warnings only (the viewer
// reads it right) gets none.
TEST(Hints, TheLayoutHintCountsErrorsNotWarnings) {
  test::TempDir dir;
  std::string sample = test::read_file(QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat");
  sample.resize(sample.size() - 2);  // no line end at the end: a warning
  const std::string warned = dir.write("warned.dat", sample);
  EXPECT_EQ(seen(warned).hints, "");
  const std::string damaged = QMVIEW_SOURCE_DIR "/tests/cli/fixtures/damaged.dat";
  const std::string hints = seen(damaged).hints;
  EXPECT_EQ(hints.rfind("hint: 2 layout problems; qmview --check ", 0), 0u) << hints;
}

// However little memory is left, a hint throws nothing: the file it is
// for is reported all the same.
TEST(Hints, MemoryRunningOutLeavesAHintOut) {
  const NotLoaded missing{"/W2", false, "No such file or directory"};
  LoadedFile loaded{"unit.dat", InputEncoding::kAuto, {}, false, 3};
  loaded.reading.replaced = 2;
  for (int skip = 0;; ++skip) {
    StringSink err;
    err.text.reserve(4096);
    test::FailingAllocation failing(skip);
    EXPECT_NO_THROW(hint_loaded(err, loaded)) << skip;
    EXPECT_NO_THROW(hint_not_loaded(err, missing));
    if (!failing.failed()) {
      EXPECT_EQ(err.text.rfind("hint: ", 0), 0u);
      break;
    }
  }
}

}  // namespace
}  // namespace qm
