#include "app/run.h"

#include <gtest/gtest.h>

#include "platform/output.h"
#include "sjis/literal.h"

namespace qm {
namespace {

const std::string kFixture = QMVIEW_SOURCE_DIR "/tests/cli/fixtures/unit.dat";
const std::string kMissing = QMVIEW_SOURCE_DIR "/tests/cli/fixtures/missing.dat";

// Both streams into one sink shows the order in which lines go out.
std::string run_interleaved(const std::vector<std::string>& args, int* status) {
  StringSink both;
  ScopedOutput scoped(both, both);
  *status = run_arguments(args);
  return both.text;
}

TEST(Run, StatusLineComesBeforeEachReport) {
  int status = 0;
  std::string text =
      run_interleaved({"/D0", "/M0", "/G0", "/A0", "/E0", "/W0", kMissing,
                       kFixture, kFixture},
                      &status);
  std::string separator(79, '-');
  std::string report = separator + "\n" + separator + "\n";
  EXPECT_EQ(text, "qmview 1.0 - ユニットデータビューア\n"_sj.str() +
                      "読み込みエラー -> \""_sj.str() + kMissing + "\"\n" +
                      "表示データ -> \""_sj.str() + kFixture + "\"\n" + report +
                      "表示データ -> \""_sj.str() + kFixture + "\"\n" + report);
  EXPECT_EQ(status, 1);
}

TEST(Run, ExitStatusIsZeroWhenEveryFileLoads) {
  int status = -1;
  run_interleaved({}, &status);
  EXPECT_EQ(status, 0);
  run_interleaved({"/W0", kFixture}, &status);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace qm
