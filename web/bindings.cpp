// The web page's way into the core: the bytes of a unit file in; the
// report, the JSON line and the check findings out, each as the UTF-8
// text that `qmview --utf8` writes for the file. The page only shows what
// comes from here; the conversion to UTF-8, with its safe-display rules,
// is the command line's own (Utf8Sink).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/usage.h"
#include "platform/output.h"
#include "report/render.h"
#include "sjis/from_utf8.h"
#include "sjis/literal.h"
#include "sjis/utf8_sink.h"

namespace qm {
namespace {

// What the page gets for a file: how the rendering went, and its text.
struct PageText {
  std::string status;  // "ok", "not-loaded", "out-of-memory" or "no-converter"
  std::string text;    // UTF-8
};

std::string status_name(RenderStatus status) {
  switch (status) {
    case RenderStatus::kOk: return "ok";
    case RenderStatus::kNotLoaded: return "not-loaded";
    case RenderStatus::kOutOfMemory: return "out-of-memory";
    case RenderStatus::kNoConverter: return "no-converter";
  }
  return "unknown";
}

// Shift-JIS to UTF-8 as --utf8 writes it: controls but line feed and tab,
// and bytes that are no character, become U+FFFD.
std::string to_utf8(std::string_view cp932) {
  StringSink target;
  Utf8Sink sink(target);
  sink.write(cp932);
  sink.finish();
  return std::move(target.text);
}

PageText page_text(Rendered rendered, bool convert) {
  return PageText{status_name(rendered.status),
                  convert ? to_utf8(rendered.bytes) : std::move(rendered.bytes)};
}

PageText out_of_memory() { return PageText{status_name(RenderStatus::kOutOfMemory), {}}; }

// The six levels as the player typed them (an array of strings), read by
// the command line's own parser as /D /M /G /A /E /W: "2", "", "-1" and
// "70000" mean here what they mean there.
ReportOptions report_options(const emscripten::val& levels) {
  static constexpr char kLetters[] = {'D', 'M', 'G', 'A', 'E', 'W'};
  std::vector<std::string> args;
  const auto count = levels["length"].as<unsigned>();
  for (unsigned i = 0; i < count && i < sizeof kLetters; ++i) {
    std::string arg = {'-', kLetters[i]};
    // A level holds no '/': the command line would take such an argument
    // for a file name.
    for (char c : levels[i].as<std::string>()) {
      if (c != '/') arg += c;
    }
    args.push_back(std::move(arg));
  }
  return parse_command_line(args).report;
}

// File names come from the browser in UTF-8; the command line has them as
// code page 932 bytes, and writes them so.
PageText report(const std::string& bytes, const emscripten::val& levels) {
  try {
    return page_text(render_report(bytes, report_options(levels)), true);
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

PageText json(const std::string& bytes, const std::string& file_name) {
  try {
    return page_text(render_json(bytes, cp932_from_utf8(file_name)), false);
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

PageText check(const std::string& bytes, const std::string& file_name) {
  try {
    return page_text(render_check(bytes, cp932_from_utf8(file_name)), true);
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

// The line the command line writes to standard error before a file's
// report, or in its place when the file cannot be read.
std::string status_line(bool loaded, const std::string& file_name) {
  std::string line(loaded ? "表示データ"_sj.view() : "読み込みエラー"_sj.view());
  line += " -> \"";
  line += cp932_from_utf8(file_name);
  line += "\"\n";
  return to_utf8(line);
}

std::string version() { return std::string(version_line()); }

}  // namespace
}  // namespace qm

EMSCRIPTEN_BINDINGS(qmview) {
  emscripten::value_object<qm::PageText>("PageText")
      .field("status", &qm::PageText::status)
      .field("text", &qm::PageText::text);
  emscripten::function("report", &qm::report);
  emscripten::function("json", &qm::json);
  emscripten::function("check", &qm::check);
  emscripten::function("statusLine", &qm::status_line);
  emscripten::function("version", &qm::version);
}
