#include "report/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "support/failing_allocation.h"
#include "support/temp_dir.h"
#include "unitfile/unit_loader.h"

// The comparisons run the program through a POSIX shell; the Windows
// build is compared with this one by tests/windows.
#ifndef _WIN32

namespace qm {
namespace {

// The standard output of the built qmview run in the source tree, and its
// exit status.
struct ProgramRun {
  std::string out;
  int status = -1;
};

ProgramRun run_qmview(const std::string& args) {
  std::string command =
      "cd '" QMVIEW_SOURCE_DIR "' && '" QMVIEW_BINARY "' " + args + " 2>/dev/null";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.out.append(buffer, n);
  }
  run.status = pclose(pipe);
  return run;
}

std::vector<std::string> sample_units() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(QMVIEW_SOURCE_DIR "/examples")) {
    if (entry.path().extension() == ".dat") {
      names.push_back("examples/" + entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string bytes_of(const std::string& name) {
  return test::read_file(std::filesystem::path(QMVIEW_SOURCE_DIR) / name);
}

// The library gives what the program writes, byte for byte, for each
// sample unit: the report at several sets of levels, the JSON line and the
// findings.
TEST(Render, EqualsTheCommandLine) {
  struct Levels {
    const char* args;
    ReportOptions options;
  };
  const Levels level_sets[] = {
      {"", {}},
      {"/W2 /D2 /G2 /A2", {2, 1, 2, 2, 1, 2}},
      {"/D0 /M0 /E0 /W3", {0, 0, 1, 1, 0, 3}},
      {"/G0 /A0 /W0", {1, 1, 0, 0, 1, 0}},
  };
  std::vector<std::string> units = sample_units();
  ASSERT_FALSE(units.empty());
  for (const std::string& name : units) {
    const std::string bytes = bytes_of(name);
    ASSERT_FALSE(bytes.empty()) << name;
    for (const Levels& set : level_sets) {
      ProgramRun run = run_qmview(std::string(set.args) + " " + name);
      Rendered r = render_report(bytes, set.options);
      EXPECT_EQ(r.status, RenderStatus::kOk) << name << " " << set.args;
      EXPECT_EQ(r.bytes, run.out) << name << " " << set.args;
      EXPECT_EQ(run.status, 0) << name << " " << set.args;
    }
    ProgramRun json = run_qmview("--json " + name);
    Rendered r = render_json(bytes, name);
    EXPECT_EQ(r.status, RenderStatus::kOk) << name;
    EXPECT_EQ(r.bytes, json.out) << name;
    ProgramRun check = run_qmview("--check " + name);
    r = render_check(bytes, name);
    EXPECT_EQ(r.status, RenderStatus::kOk) << name;
    EXPECT_EQ(r.bytes, check.out) << name;
  }
}

// A file with findings gives them all, as --check writes them.
TEST(Render, CheckFindingsOfABrokenFile) {
  test::TempDir dir;
  std::string bytes = bytes_of("examples/sylphid.dat");
  bytes.insert(bytes.find(','), ",\"stray");
  const std::string name = dir.write("broken.dat", bytes);
  ProgramRun check = run_qmview("--check '" + name + "'");
  Rendered r = render_check(bytes, name);
  EXPECT_EQ(r.status, RenderStatus::kOk);
  EXPECT_NE(r.bytes, "");
  EXPECT_EQ(r.bytes, check.out);
  EXPECT_NE(check.status, 0);
}

// Memory that runs out at any allocation of a JSON rendering gives the
// out-of-memory status and the file as an error, never a line of values.
// Whichever allocation fails, the report shows nothing the whole report
// does not: nothing at all of a unit that memory ran out for while it was
// read (its figures could be wrong), and of one it ran out for while the
// report was made, lines or parts of lines of the whole report (an item
// whose name could not be made is left out).
TEST(Render, ReportOutOfMemoryAtEachStepShowsNothingWrong) {
  const std::string bytes = bytes_of("examples/sylphid.dat");
  const ReportOptions options;
  const Rendered whole = render_report(bytes, options);
  ASSERT_EQ(whole.status, RenderStatus::kOk);
  int loading = 0;  // the allocations that loading the file makes
  for (bool failed = true; failed; ++loading) {
    test::FailingAllocation failing(loading);
    NullSink nowhere;
    OutOfMemory memory(nowhere, nowhere, "");
    release_unit(load_unit_from_bytes(bytes, &memory));
    failed = failing.failed();
  }
  --loading;
  ASSERT_GT(loading, 3);
  int shown = 0;
  for (int skip = 0;; ++skip) {
    Rendered r;
    bool failed = false;
    {
      test::FailingAllocation failing(skip);
      r = render_report(bytes, options);
      failed = failing.failed();
    }
    if (!failed) {
      EXPECT_EQ(r.status, RenderStatus::kOk);
      EXPECT_EQ(r.bytes, whole.bytes);
      break;
    }
    EXPECT_EQ(r.status, RenderStatus::kOutOfMemory) << skip;
    if (skip < loading) {
      EXPECT_EQ(r.bytes, "") << skip;
      continue;
    }
    if (!r.bytes.empty()) ++shown;
    for (std::size_t at = 0; at < r.bytes.size();) {
      const std::size_t end = std::min(r.bytes.find('\n', at), r.bytes.size());
      const std::string line = r.bytes.substr(at, end - at);
      EXPECT_NE(whole.bytes.find(line), std::string::npos) << skip << ": " << line;
      at = end + 1;
    }
  }
  EXPECT_GT(shown, 0);  // what was made before memory ran out is kept
}

TEST(Render, JsonOutOfMemoryAtEachStepIsAnErrorLine) {
  const std::string bytes = bytes_of("examples/sylphid.dat");
  const Rendered whole = render_json(bytes, "u.dat");
  ASSERT_EQ(whole.status, RenderStatus::kOk);
  const std::string error = R"({"file":"u.dat","error":"out of memory"})"
                            "\n";
  for (int skip = 0;; ++skip) {
    Rendered r;
    bool failed = false;
    {
      test::FailingAllocation failing(skip);
      r = render_json(bytes, "u.dat");
      failed = failing.failed();
    }
    if (!failed) {
      EXPECT_EQ(r.status, RenderStatus::kOk);
      EXPECT_EQ(r.bytes, whole.bytes);
      break;
    }
    EXPECT_EQ(r.status, RenderStatus::kOutOfMemory) << skip;
    EXPECT_TRUE(r.bytes == error || r.bytes.empty()) << skip << ": " << r.bytes.substr(0, 80);
  }
}

}  // namespace
}  // namespace qm

#endif
