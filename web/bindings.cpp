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
#include "platform/sink.h"
#include "report/render.h"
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

// Shift-JIS to UTF-8 as --utf8 writes it into a file or a pipe: controls
// but line feed and tab, and bytes that are no character, become U+FFFD.
// File names are the browser's, UTF-8, and go out as they are (Utf8Sink's
// write_name), as the command line shows a UTF-8 name.
class Utf8Text {
 public:
  Utf8Text() : sink_(target_) {}
  void text(std::string_view cp932) { sink_.write(cp932); }
  void name(std::string_view name) { sink_.write_name(name); }
  std::string done() {
    sink_.finish();
    return std::move(target_.utf8);
  }

 private:
  struct Collected : Sink {
    void write(std::string_view bytes) override { utf8.append(bytes); }
    std::string utf8;
  };
  Collected target_;
  Utf8Sink sink_;
};

std::string to_utf8(std::string_view cp932) {
  Utf8Text utf8;
  utf8.text(cp932);
  return utf8.done();
}

// The findings are lines "NAME:LINE:FIELD: message"; each name is shown
// as a name.
std::string findings_to_utf8(std::string_view findings, std::string_view name) {
  Utf8Text utf8;
  while (!findings.empty()) {
    std::size_t end = findings.find('\n');
    end = end == std::string_view::npos ? findings.size() : end + 1;
    std::string_view line = findings.substr(0, end);
    findings.remove_prefix(end);
    if (line.substr(0, name.size()) == name) {
      utf8.name(name);
      line.remove_prefix(name.size());
    }
    utf8.text(line);
  }
  return utf8.done();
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

PageText report(const std::string& bytes, const emscripten::val& levels) {
  try {
    Rendered r = render_report(bytes, report_options(levels));
    return PageText{status_name(r.status), to_utf8(r.bytes)};
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

// JSON is UTF-8 as it is made.
PageText json(const std::string& bytes, const std::string& file_name) {
  try {
    Rendered r = render_json(bytes, file_name);
    return PageText{status_name(r.status), std::move(r.bytes)};
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

PageText check(const std::string& bytes, const std::string& file_name) {
  try {
    Rendered r = render_check(bytes, file_name);
    return PageText{status_name(r.status), findings_to_utf8(r.bytes, file_name)};
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

// The line the command line writes to standard error before a file's
// report, or in its place when the file cannot be read.
std::string status_line(bool loaded, const std::string& file_name) {
  Utf8Text utf8;
  utf8.text(loaded ? "表示データ"_sj.view() : "読み込みエラー"_sj.view());
  utf8.text(" -> \"");
  utf8.name(file_name);
  utf8.text("\"\n");
  return utf8.done();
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
