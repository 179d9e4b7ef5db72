// The web page's way into the core: the bytes of a unit file in; the
// report, the JSON line and the check findings out, each as the UTF-8
// text that `qmview --utf8` writes for the file. The page only shows what
// comes from here; the conversion to UTF-8, with its safe-display rules,
// is the command line's own (Utf8Sink).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/usage.h"
#include "platform/cp932_bytes.h"
#include "platform/message_catalog.h"
#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "report/figures.h"
#include "report/findings_text.h"
#include "report/json_writer.h"
#include "report/render.h"
#include "report/sections.h"
#include "report/status_line.h"
#include "report/summary.h"
#include "report/summary_csv.h"
#include "report/unit_json.h"
#include "sjis/messages.h"
#include "sjis/utf8_sink.h"
#include "unitfile/unit_loader.h"
#include "web/page_text.h"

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
  Sink& sink() { return sink_; }
  std::string done() {
    sink_.finish();
    return std::move(target_.text);
  }

 private:
  StringSink target_;
  Utf8Sink sink_;
};

std::string to_utf8(std::string_view cp932) {
  Utf8Text utf8;
  utf8.sink().write(cp932);
  return utf8.done();
}

bool same_cells(const SummaryRow& a, const SummaryRow& b) {
  if (a.cells.size() != b.cells.size()) return false;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    if (a.cells[i].text != b.cells[i].text || a.cells[i].number != b.cells[i].number) return false;
  }
  return true;
}

PageText out_of_memory() { return PageText{status_name(RenderStatus::kOutOfMemory), {}}; }

// Every character of code page 932 as --utf8 writes it, by its columns
// (its bytes): {narrow, wide}, each a string of the characters. The page
// draws each character at its columns, whatever its font does.
emscripten::val characters() {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string narrow;
  std::string wide;
  for (int lead = 0x20; lead < 0x100; ++lead) {
    const char one[] = {static_cast<char>(lead), 0};
    if (!is_lead_byte(static_cast<unsigned char>(lead))) {
      // A control, line feed and tab among them, is no character drawn.
      std::string utf8 = lead == 0x7F ? std::string(kReplacement) : to_utf8({one, 1});
      if (utf8 != kReplacement) narrow += utf8;
      continue;
    }
    for (int trail = 0x40; trail < 0x100; ++trail) {
      if (!is_trail_byte(static_cast<unsigned char>(trail))) continue;
      const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
      std::string utf8 = to_utf8({pair, 2});
      if (utf8 != kReplacement) wide += utf8;
    }
  }
  emscripten::val table = emscripten::val::object();
  table.set("narrow", narrow);
  table.set("wide", wide);
  return table;
}

// The report's sections in the report's order, as the page's level
// controls show them: [{letter, name, help, level}], the name and help in
// the page's language, level the one a section has unless set.
emscripten::val sections() {
  emscripten::val list = emscripten::val::array();
  const ReportOptions defaults;
  for (const Section& s : report_sections()) {
    emscripten::val entry = emscripten::val::object();
    entry.set("letter", std::string(1, s.letter));
    entry.set("name", to_utf8(tr(s.name)));
    entry.set("help", to_utf8(tr(s.help)));
    entry.set("level", static_cast<int>(defaults.*s.level));
    list.call<void>("push", entry);
  }
  return list;
}

// The levels as the player typed them (strings, one a section in the
// order of sections()), read by the command line's own parser as /D /M
// ...: "2", "", "-1" and "70000" mean here what they mean there.
ReportOptions report_options(const emscripten::val& levels) {
  std::vector<std::string> args;
  const auto count = levels["length"].as<unsigned>();
  const std::span<const Section> table = report_sections();
  for (unsigned i = 0; i < count && i < table.size(); ++i) {
    std::string arg = {'-', table[i].letter};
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
    Utf8Text utf8;
    RenderStatus status = write_check(bytes, file_name, utf8.sink());
    return PageText{status_name(status), utf8.done()};
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

// What --check and --json write for a file the browser could not read (a
// folder, a file gone): the command line cannot open it either.
PageText check_not_loaded(const std::string& file_name) {
  Utf8Text utf8;
  write_finding(utf8.sink(), file_name, cannot_open_finding());
  return PageText{status_name(RenderStatus::kNotLoaded), utf8.done()};
}

PageText json_not_loaded(const std::string& file_name) {
  JsonWriter json;
  return PageText{status_name(RenderStatus::kNotLoaded),
                  unit_error_json(json, file_name, kCannotLoadError)};
}

// --- The summary of the units given: [{name, bytes}], as --summary and
// --summary=csv make it.

std::string name_to_utf8(std::string_view name, bool file) {
  Utf8Text utf8;
  if (file) {
    utf8.sink().write_name(name);
  } else {
    utf8.sink().write(name);
  }
  return utf8.done();
}

std::string cell_text(const SummaryColumn& column, const SummaryCell& cell) {
  if (column.kind == SummaryKind::kNumber) return std::to_string(cell.number);
  return name_to_utf8(cell.text, column.kind == SummaryKind::kFile);
}

// The rows sorted by the keys as --sort takes them ("weight", "-weight",
// several joined by commas; empty for the order given), each with the
// index of its unit; the table's columns; and the bytes of the CSV that
// `qmview --utf8 --summary=csv` writes for the same files.
// A unit that gives no figures has no row, as on the command line.
emscripten::val summary(const emscripten::val& files, const std::string& sort) {
  std::vector<SummaryRow> rows;
  std::vector<int> unit_of_row;
  const auto count = files["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) {
    const std::string bytes = files[i]["bytes"].as<std::string>();
    const std::string name = files[i]["name"].as<std::string>();
    NullSink nowhere;
    OutOfMemory memory(nowhere, nowhere, "");
    std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(bytes, &memory);
    if (!unit || memory.reports() != 0) continue;
    rows.push_back(summary_row(name, *unit, compute_figures(*unit)));
    if (!rows.back().error.empty()) {
      rows.pop_back();
      continue;
    }
    unit_of_row.push_back(static_cast<int>(i));
  }
  // Which unit each sorted row is: the first unused one with its name and
  // cells (two such rows are alike, and the sort keeps their order).
  const std::vector<SummaryRow> given = rows;
  std::optional<std::vector<SummarySort>> keys = parse_summary_sort(sort);
  if (!sort.empty() && keys) sort_summary(rows, *keys);
  std::vector<bool> used(given.size(), false);
  emscripten::val table = emscripten::val::object();
  emscripten::val shown = emscripten::val::array();
  const SummaryColumns columns = default_table_columns();
  for (const SummaryRow& row : rows) {
    std::size_t at = 0;
    while (used[at] || given[at].file != row.file || !same_cells(given[at], row)) ++at;
    used[at] = true;
    emscripten::val cells = emscripten::val::array();
    for (const SummaryColumn* column : columns) {
      cells.call<void>("push", cell_text(*column, summary_cell(row, *column)));
    }
    emscripten::val entry = emscripten::val::object();
    entry.set("unit", unit_of_row[at]);
    entry.set("cells", cells);
    shown.call<void>("push", entry);
  }
  emscripten::val headings = emscripten::val::array();
  for (const SummaryColumn* column : columns) {
    emscripten::val heading = emscripten::val::object();
    heading.set("key", std::string(column->key));
    heading.set("heading", to_utf8(column->heading));
    heading.set("number", column->kind == SummaryKind::kNumber);
    headings.call<void>("push", heading);
  }
  SummaryCsvForm form;
  form.convert = name_to_utf8;
  table.set("headings", headings);
  table.set("rows", shown);
  // As bytes: a text would lose its byte-order mark on its way to the page.
  const std::string csv = "\xEF\xBB\xBF" + summary_csv(given, all_summary_columns(), form);
  table.set("csv", emscripten::val::global("Uint8Array")
                       .new_(emscripten::typed_memory_view(
                           csv.size(), reinterpret_cast<const unsigned char*>(csv.data()))));
  return table;
}

// The line the command line writes to standard error before a file's
// report, or in its place when the file cannot be read.
std::string status_line(bool loaded, const std::string& file_name) {
  Utf8Text utf8;
  write_status_line(utf8.sink(), loaded, file_name);
  return utf8.done();
}

std::string version() { return std::string(version_line()); }

// The core's messages from now on in the language of the page's control
// ("ja", "en"), as the command line's are in the user's: the findings, the
// sections' words, the editor's refusals. The machine-readable parts stay
// as they are.
void set_language(const std::string& language) { choose_message_language(language); }

}  // namespace

std::string page_utf8(std::string_view cp932) { return to_utf8(cp932); }

ReportOptions page_report_options(const emscripten::val& levels) { return report_options(levels); }
}  // namespace qm

EMSCRIPTEN_BINDINGS(qmview) {
  emscripten::value_object<qm::PageText>("PageText")
      .field("status", &qm::PageText::status)
      .field("text", &qm::PageText::text);
  emscripten::function("report", &qm::report);
  emscripten::function("json", &qm::json);
  emscripten::function("check", &qm::check);
  emscripten::function("checkNotLoaded", &qm::check_not_loaded);
  emscripten::function("jsonNotLoaded", &qm::json_not_loaded);
  emscripten::function("statusLine", &qm::status_line);
  emscripten::function("sections", &qm::sections);
  emscripten::function("characters", &qm::characters);
  emscripten::function("summary", &qm::summary);
  emscripten::function("version", &qm::version);
  emscripten::function("setLanguage", &qm::set_language);
}
