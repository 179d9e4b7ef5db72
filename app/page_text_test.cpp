// The web page is given a file's status line and findings by the writers
// the command line uses (report/status_line.h, report/render.h's
// write_check), through the same UTF-8 sink: for every hostile name the
// page shows what `qmview --utf8` writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/cp932_decoder.h"
#include "platform/file_name_text.h"
#include "platform/sink.h"
#include "report/findings_text.h"
#include "report/render.h"
#include "report/status_line.h"
#include "sjis/literal.h"
#include "sjis/utf8_sink.h"
#include "support/captured_output.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

struct PageLines {
  std::string status;
  std::string findings;
};

// What the command line writes for the file under --utf8: its status line
// (standard error after the banner) and its findings.
PageLines command_line(const std::string& name) {
  CapturedOutput shown = capture_output([&](Streams& s) {
    run_arguments({"--utf8", "--", name}, s.out, s.err);
  });
  CapturedOutput checked = capture_output([&](Streams& s) {
    run_arguments({"--utf8", "--check", "--", name}, s.out, s.err);
  });
  return PageLines{shown.err.substr(shown.err.find('\n') + 1), checked.out};
}

// What the page gets from the library for the same file.
PageLines page(const std::string& name, const std::string* bytes) {
  PageLines lines;
  StringSink status;
  StringSink findings;
  {
    Utf8Sink utf8(status);
    write_status_line(utf8, bytes != nullptr, name);
  }
  {
    Utf8Sink utf8(findings);
    if (bytes != nullptr) {
      EXPECT_EQ(write_check(*bytes, name, utf8), RenderStatus::kOk) << name;
    } else {
      write_finding(utf8, name, cannot_open_finding());
    }
  }
  return PageLines{status.text, findings.text};
}

TEST(PageText, NamesAsTheCommandLineWritesThem) {
  if (!Cp932Decoder().available()) GTEST_SKIP() << "this system has no code page 932 converter";
  const test::TempDir dir;
  const std::string damaged = test::read_file(QMVIEW_SOURCE_DIR "/tests/cli/fixtures/damaged.dat");
  // Made before the list: clang 14 crashes on this literal inside it.
  const std::string cp932_name = "表\\ユニット.dat"_sj.str();
  std::vector<std::string> names = {
      "plain.dat",
      "a.dat:1:1: x\nfake.dat:1:1: injected",
      "\x1b]0;owned\a.dat",
      "\x1b[2J\x1b[H.dat",
      "csi\xC2\x9B"
      "2J.dat",
      "cr\rtab\t.dat",
      "back\\slash\x1b.dat",
      "back\\slash.dat",
      cp932_name,    // code page 932 bytes, as a Windows user's file is named
      "\x88\n.dat",  // a lead byte before a line end
  };
  if (!file_names_are_cp932()) {
    names.push_back("ユニット\x1b.dat");  // UTF-8 that needs an escape
    names.push_back("星野ルカ～①.dat");
  }
  for (const std::string& base : names) {
    const std::string name = dir.write(base, damaged);
    // Windows holds no control character in a name: such a file is never made.
    if (!std::filesystem::exists(name)) continue;
    PageLines want = command_line(name);
    PageLines got = page(name, &damaged);
    EXPECT_NE(got.findings, "") << base;
    EXPECT_EQ(got.status, want.status) << base;
    EXPECT_EQ(got.findings, want.findings) << base;
    // A file that gives nothing, as a folder does.
    const std::string missing = (dir.path() / "none" / base).string();
    EXPECT_EQ(page(missing, nullptr).status, command_line(missing).status) << base;
    EXPECT_EQ(page(missing, nullptr).findings, command_line(missing).findings) << base;
  }
}

}  // namespace
}  // namespace qm
