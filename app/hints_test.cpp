#include "app/hints.h"

#include <gtest/gtest.h>

#include <string>

#include "support/failing_allocation.h"
#include "support/string_sink.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

const std::string kDamaged = QMVIEW_SOURCE_DIR "/tests/cli/fixtures/damaged.dat";

TEST(Hints, TellUtf8TextFromShiftJis) {
  struct Case {
    std::string_view start;
    bool utf8;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF,3250", true},             // a byte order mark
      {"\"\xE7\xA5\x9E\xE5\xB4\x8E\"", true},  // "神崎" in UTF-8
      {"\"\xE7\xA5\x9E\xE5\xB4", true},        // cut off where the bytes end
      {"\"\x90\x5F\x8D\xE8\"", false},         // "神崎" in Shift-JIS
      {"48000,3250\r\n", false},               // ASCII reads the same either way
      {"\"\xE7\xA5\x9E\xB4\xE5\"", false},     // a stray byte inside
  };
  for (const Case& c : cases) EXPECT_EQ(looks_like_utf8_text(c.start), c.utf8) << c.start;
}

// The layout hint counts errors: a file with warnings only (the viewer
// reads it right) gets none.
TEST(Hints, TheLayoutHintCountsErrorsNotWarnings) {
  test::TempDir dir;
  std::string sample = test::read_file(QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat");
  sample.resize(sample.size() - 2);  // no line end at the end: a warning
  const std::string warned = dir.write("warned.dat", sample);
  StringSink err;
  hint_loaded(err, warned, InputEncoding::kAuto);
  EXPECT_EQ(err.text, "");
  hint_loaded(err, kDamaged, InputEncoding::kAuto);
  EXPECT_EQ(err.text.rfind("hint: 2 layout problems; qmview --check ", 0), 0u) << err.text;
}

// However little memory is left, a hint throws nothing: the file it is
// for is reported all the same.
TEST(Hints, MemoryRunningOutLeavesAHintOut) {
  const NotLoaded missing{"/W2", false, "No such file or directory"};
  for (int skip = 0;; ++skip) {
    StringSink err;
    err.text.reserve(4096);
    test::FailingAllocation failing(skip);
    EXPECT_NO_THROW(hint_loaded(err, kDamaged, InputEncoding::kAuto)) << skip;
    EXPECT_NO_THROW(hint_not_loaded(err, missing));
    if (!failing.failed()) {
      EXPECT_EQ(err.text.rfind("hint: ", 0), 0u);
      break;
    }
  }
}

}  // namespace
}  // namespace qm
