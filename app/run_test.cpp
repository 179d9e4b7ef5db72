#include "app/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sink.h"
#include "report/summary.h"
#include "sjis/literal.h"
#include "support/failing_allocation.h"

namespace qm {
namespace {

const std::string kFixture = QMVIEW_SOURCE_DIR "/tests/cli/fixtures/unit.dat";
const std::string kMissing = QMVIEW_SOURCE_DIR "/tests/cli/fixtures/missing.dat";

// Both streams into one sink shows the order in which lines go out.
std::string run_interleaved(const std::vector<std::string>& args, int* status) {
  StringSink both;
  *status = run_arguments(args, both, both);
  return both.text;
}

// The same with the allocation after the next `skip` ones failing; false
// in *failed when the run made no more allocations than that. The sink has
// room enough that writing to it allocates nothing, as writing to the
// standard streams allocates nothing.
std::string run_failing(const std::vector<std::string>& args, int skip, int* status, bool* failed) {
  StringSink both;
  both.text.reserve(1 << 20);
  {
    test::FailingAllocation failing(skip);
    *status = run_arguments(args, both, both);
    *failed = failing.failed();
  }
  return both.text;
}

// Standard output alone, standard error apart, under the same failure:
// what was written, the exit status, and whether an allocation failed.
struct FailingRun {
  std::string out;
  int status = -1;
  bool failed = false;
};

FailingRun run_failing_apart(const std::vector<std::string>& args, int skip) {
  StringSink out;
  StringSink err;
  out.text.reserve(1 << 16);
  err.text.reserve(1 << 16);
  FailingRun run;
  {
    test::FailingAllocation failing(skip);
    run.status = run_arguments(args, out, err);
    run.failed = failing.failed();
  }
  run.out = std::move(out.text);
  return run;
}

int count(const std::string& text, std::string_view part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Run, StatusLineComesBeforeEachReport) {
  int status = 0;
  std::string text = run_interleaved(
      {"/D0", "/M0", "/G0", "/A0", "/E0", "/W0", kMissing, kFixture, kFixture}, &status);
  std::string separator(79, '-');
  std::string report = separator + "\n" + separator + "\n";
  EXPECT_EQ(text, "qmview " QMVIEW_VERSION " - ユニットデータビューア\n"_sj.str() +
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

TEST(Run, RunningOutOfMemoryAtAnyAllocationIsToldOnceAndTheRunGoesOn) {
  // Each allocation of a run over two sample units fails in turn, at every
  // level of detail. Wherever it fails, the failure is told exactly once:
  // by the message, or, where the loader gives no record, by that file's
  // 読み込みエラー line. A failure while the first file is handled leaves
  // the second one's status line and report whole; one while the second is
  // handled leaves the first one's whole. The sanitizer builds also check
  // that nothing leaks on any of these paths.
  const std::string first = QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat";
  const std::string second = QMVIEW_SOURCE_DIR "/examples/sylphid.dat";
  const std::string message = "メモリが足りません！: "_sj.str() + std::strerror(ENOMEM) + "\n";
  const std::string banner = "qmview " QMVIEW_VERSION " - ユニットデータビューア\n"_sj.str();
  for (const char* weapons : {"/W1", "/W2"}) {
    const std::vector<std::string> args = {"/D2", "/M2",   "/G2", "/A2",
                                           "/E2", weapons, first, second};
    int status = -1;
    const std::string whole = run_interleaved(args, &status);
    ASSERT_EQ(status, 0);
    const std::size_t second_at = whole.find("表示データ -> \""_sj.str() + second);
    ASSERT_NE(second_at, std::string::npos);
    const std::string up_to_second = whole.substr(0, second_at);
    const std::string from_second = whole.substr(second_at);

    int failures = 0;
    for (int skip = 0;; ++skip) {
      bool failed = false;
      const std::string text = run_failing(args, skip, &status, &failed);
      if (!failed) {
        EXPECT_EQ(text, whole);
        EXPECT_EQ(status, 0);
        break;
      }
      ++failures;
      SCOPED_TRACE(std::string(weapons) + " allocation " + std::to_string(skip));
      EXPECT_EQ(status, 1);
      EXPECT_EQ(count(text, message) + count(text, "読み込みエラー"_sj.str()), 1);
      if (text == message) continue;  // the options themselves, before the banner
      EXPECT_TRUE(text.starts_with(banner));
      // Unless the first file's part is whole, the failure came while it
      // was handled, and the second file's part is.
      if (!text.starts_with(up_to_second)) {
        EXPECT_TRUE(text.ends_with(from_second));
      }
    }
    EXPECT_GT(failures, 40) << weapons;  // the loader's and the report's, not a few
  }
}

TEST(Run, JsonGivesNoValuesOfAUnitThatMemoryRanOutFor) {
  // Each allocation of --json on one unit fails in turn. Wherever it
  // fails, the unit's line is its error object, never an object whose
  // values could be the ones that memory ran out for.
  const std::string unit = QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat";
  const std::string message = "メモリが足りません！: "_sj.str() + std::strerror(ENOMEM) + "\n";
  const std::string error_line = "{\"file\":\"" + unit + "\",\"error\":\"out of memory\"}\n";
  int status = -1;
  const std::string whole = run_interleaved({"--json", unit}, &status);
  ASSERT_EQ(status, 0);
  ASSERT_NE(whole.find("\"mech_price\":"), std::string::npos);
  int failures = 0;
  for (int skip = 0;; ++skip) {
    bool failed = false;
    const std::string text = run_failing({"--json", unit}, skip, &status, &failed);
    if (!failed) {
      EXPECT_EQ(text, whole);
      break;
    }
    ++failures;
    SCOPED_TRACE("allocation " + std::to_string(skip));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(count(text, message), 1);
    // The options themselves, before any file: only the message.
    if (text != message) {
      EXPECT_EQ(text, message + error_line);
    }
  }
  EXPECT_GT(failures, 20);
}

TEST(Run, SummaryShowsNoFigureOfAUnitThatMemoryRanOutFor) {
  // Each allocation of --summary and --summary=csv on one unit fails in
  // turn. Wherever it fails, standard output holds the whole table, or
  // nothing, or a table without the unit's row whose count says why (a
  // CSV row with only the file and the error): never a row of figures
  // that memory ran out for.
  const std::string unit = QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat";
  const std::string not_shown = "ユニット数：0 (1 not shown: out of memory)\n"_sj.str();
  const std::string error_row =
      unit + std::string(summary_columns().size() - 1, ',') + ",out of memory\r\n";
  for (const char* mode : {"--summary", "--summary=csv"}) {
    const std::vector<std::string> args = {mode, unit};
    StringSink whole;
    StringSink ignored;
    ASSERT_EQ(run_arguments(args, whole, ignored), 0);
    int failures = 0;
    for (int skip = 0;; ++skip) {
      const FailingRun run = run_failing_apart(args, skip);
      if (!run.failed) {
        EXPECT_EQ(run.out, whole.text);
        break;
      }
      ++failures;
      SCOPED_TRACE(std::string(mode) + " allocation " + std::to_string(skip));
      // (std::stable_sort does without the buffer it could not get.)
      if (run.out == whole.text) continue;
      EXPECT_EQ(run.status, 1);
      if (run.out.empty()) continue;
      if (std::string_view(mode) == "--summary") {
        EXPECT_TRUE(run.out.ends_with(not_shown)) << run.out;
        EXPECT_EQ(count(run.out, "\n"), 2) << run.out;  // the heading and the count
      } else {
        EXPECT_TRUE(run.out.ends_with(",error\r\n" + error_row)) << run.out;
        EXPECT_EQ(count(run.out, "\n"), 2) << run.out;
      }
    }
    EXPECT_GT(failures, 20) << mode;
  }
}

TEST(Run, DiffTellsNoDifferenceThatMemoryRanOutFor) {
  // A field left unread for want of memory would look like a difference:
  // wherever an allocation fails, --diff gives all its lines or none, and
  // then a failing exit status (2, or 1 where the options themselves could
  // not be read, as in every mode).
  const std::vector<std::string> args = {"--diff", QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat",
                                         QMVIEW_SOURCE_DIR "/examples/sylphid.dat"};
  StringSink whole;
  StringSink ignored;
  ASSERT_EQ(run_arguments(args, whole, ignored), 1);
  int failures = 0;
  for (int skip = 0;; ++skip) {
    const FailingRun run = run_failing_apart(args, skip);
    if (!run.failed) break;
    ++failures;
    SCOPED_TRACE("allocation " + std::to_string(skip));
    if (run.out == whole.text) continue;  // what was lost was not needed
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.status, 0);
  }
  EXPECT_GT(failures, 20);
}

TEST(Run, MemoryThatRunsOutForTheArgumentsEndsTheRun) {
  char program[] = "qmview";
  char option[] = "--json";
  char name[] = "unit.dat";
  char* argv[] = {program, option, name, nullptr};
  StringSink both;
  int status = -1;
  {
    test::FailingAllocation failing;  // the first: the arguments' own
    status = run_program(3, argv, both, both);
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(both.text, "メモリが足りません！: "_sj.str() + std::strerror(ENOMEM) + "\n");
}

TEST(Run, EveryModeEndsInFailureWhenMemoryRunsOutAnywhere) {
  // The same sweep for the other ways of running: whatever allocation
  // fails, the run ends without a crash (or a leak, in the sanitizer
  // builds) and its exit status tells of the failure.
  const std::string first = QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat";
  const std::string second = QMVIEW_SOURCE_DIR "/examples/sylphid.dat";
  for (const char* mode : {"--check", "--json", "--utf8"}) {
    const std::vector<std::string> args = {mode, "/W2", first, second};
    int failures = 0;
    for (int skip = 0;; ++skip) {
      int status = -1;
      bool failed = false;
      run_failing(args, skip, &status, &failed);
      if (!failed) break;
      ++failures;
      EXPECT_NE(status, 0) << mode << " allocation " << skip;
    }
    EXPECT_GT(failures, 10) << mode;
  }
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == text.npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// The sweep over every mode: each allocation of a run over one unit fails
// in turn, and standard output holds nothing wrong: what the whole run
// writes, cut short (a report stops where memory ran out), or lines each
// of which is one the whole run writes or one that tells that the unit
// was not shown or checked. No line holds a figure or a finding made from
// what memory ran out for.
TEST(Run, NoModeWritesAWrongLineWhenMemoryRunsOut) {
  const std::string unit = QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat";
  struct Case {
    std::vector<std::string> args;
    std::string not_shown;  // in a line that stands for the unit when it is not shown
    bool heading = false;   // a first line of headings only, which may differ
  };
  const Case cases[] = {
      {{"/D2", "/M2", "/G2", "/A2", "/E2", "/W2", unit}, ""},
      {{"/W1", unit}, ""},
      {{"--utf8", "/W2", unit}, ""},
      {{"--check", "/W2", unit}, ": error: memory ran out"},
      {{"--json", unit}, R"("error":"out of memory"})"},
      {{"--summary", unit}, "(1 not shown: out of memory)", true},
      {{"--summary=csv", unit}, ",out of memory\r", true},
  };
  for (const Case& c : cases) {
    StringSink whole;
    StringSink ignored;
    ASSERT_EQ(run_arguments(c.args, whole, ignored), 0) << c.args[0];
    const std::vector<std::string> whole_lines = lines_of(whole.text);
    const std::set<std::string> lines(whole_lines.begin(), whole_lines.end());
    auto honest = [&](const std::string& line) {
      return lines.contains(line) ||
             (!c.not_shown.empty() && line.find(c.not_shown) != std::string::npos);
    };
    int failures = 0;
    for (int skip = 0;; ++skip) {
      const FailingRun run = run_failing_apart(c.args, skip);
      if (!run.failed) break;
      ++failures;
      const std::vector<std::string> got = lines_of(run.out);
      auto from = got.begin() + (c.heading && !got.empty() ? 1 : 0);
      EXPECT_TRUE(whole.text.starts_with(run.out) || std::all_of(from, got.end(), honest))
          << c.args[0] << " allocation " << skip << ":\n"
          << run.out;
    }
    EXPECT_GT(failures, 10) << c.args[0];
  }
}

// A unit that --where cannot judge because memory ran out while it was
// loaded is not left out as if it failed the filter: --json gives its
// error line, --check checks it in full or tells that memory ran out. The
// unit fails the filter, so a whole run writes nothing; each allocation
// fails in turn, and once one inside the unit's handling has failed, no
// later one may leave standard output empty.
TEST(Run, AUnitWhereCannotJudgeForMemoryIsToldNotLeftOut) {
  const std::string unit = QMVIEW_SOURCE_DIR "/examples/blue_falcon.dat";
  const std::string damaged = QMVIEW_SOURCE_DIR "/tests/cli/fixtures/damaged.dat";
  StringSink checked;
  StringSink ignored;
  run_arguments({"--check", damaged}, checked, ignored);
  ASSERT_FALSE(checked.text.empty());
  struct Case {
    std::vector<std::string> args;
    std::string whole;  // besides a line of the memory running out
  };
  const Case cases[] = {
      {{"--json", "--where=weight>9999", unit}, ""},
      {{"--check", "--where=weight>9999", damaged}, checked.text},
  };
  for (const Case& c : cases) {
    StringSink whole;
    ASSERT_EQ(run_arguments(c.args, whole, ignored), 0) << c.args[0];
    ASSERT_EQ(whole.text, "") << c.args[0];
    int told = 0;
    for (int skip = 0;; ++skip) {
      const FailingRun run = run_failing_apart(c.args, skip);
      if (!run.failed) break;
      const bool memory =
          run.out.find(c.args[0] == "--json" ? R"("error":"out of memory")"
                                             : ": error: memory ran out") != std::string::npos;
      if (told > 0 || !run.out.empty()) {
        EXPECT_TRUE(memory || (!c.whole.empty() && run.out == c.whole))
            << c.args[0] << " allocation " << skip << ":\n"
            << run.out;
        ++told;
      }
    }
    EXPECT_GT(told, 2) << c.args[0];
  }
}

// --help asked at a terminal says which encoding standard output is in
// and what chose it; to a pipe its bytes stay as they are.
TEST(Run, HelpAtATerminalTellsTheEncodingInForce) {
  struct Case {
    std::vector<std::string> args;
    StreamPlace out;
    UserDefaults defaults;
    std::string line;  // empty: none
  };
  const StreamPlace utf8_terminal{true, true};
  const StreamPlace other_terminal{true, false};
  const Case cases[] = {
      {{"--help"}, utf8_terminal, {}, "UTF-8 (the locale's character set)"},
      {{"--help"}, other_terminal, {}, "Shift-JIS (the locale's character set)"},
      {{"--help"}, utf8_terminal, {"sjis", std::nullopt}, "Shift-JIS (QMVIEW_ENCODING)"},
      {{"--utf8", "--help"},
       other_terminal,
       {"sjis", std::nullopt},
       "UTF-8 (--encoding or --utf8)"},
      {{"--encoding=auto", "--help"},
       utf8_terminal,
       {"sjis", std::nullopt},
       "UTF-8 (the locale's character set)"},
      {{"--help"}, StreamPlace{false, true}, {}, ""},
  };
  for (const Case& c : cases) {
    StringSink out;
    StringSink err;
    EXPECT_EQ(run_arguments(c.args, out, err, RunPlace{c.out, {}, c.defaults}), 0);
    const std::size_t at = out.text.find("Standard output here: ");
    if (c.line.empty()) {
      EXPECT_EQ(at, std::string::npos) << out.text;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << c.line;
    EXPECT_EQ(out.text.substr(at, out.text.find('\n', at) - at),
              "Standard output here: " + c.line + ".");
  }
}

}  // namespace
}  // namespace qm
