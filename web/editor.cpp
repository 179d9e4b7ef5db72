// The page's unit editor in the core: the layout of the file for its form,
// and a unit with the player's changes made to it, written by the writer
// of `qmview --write` and reported, checked and refused as the command
// line does. The page keeps only the changes (a member and the text typed
// for it); the record is made anew from the file's bytes at every call,
// so that what is saved is what --write makes of the same record.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "platform/utf8_scan.h"
#include "report/findings_text.h"
#include "report/member_words.h"
#include "report/render.h"
#include "report/report.h"
#include "report/unit_diff.h"
#include "sjis/cp932_text.h"
#include "sjis/format.h"
#include "sjis/messages.h"
#include "sjis/utf8_sink.h"
#include "unitfile/input_text.h"
#include "unitfile/unit_check.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"
#include "web/page_text.h"

namespace qm {
namespace {

// A member of a record by its place in the file: fields are numbered
// from 0 in file order, the dropped field among them.
using MemberRef = std::variant<std::monostate, std::int32_t*, std::int16_t*, Text*>;

std::vector<MemberRef> member_refs(UnitRecord& unit) {
  std::vector<MemberRef> refs;
  for_each_unit_field(unit, [&](const FieldInfo&, auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, DroppedField>) {
      refs.emplace_back(std::monostate{});
    } else {
      refs.emplace_back(&member);
    }
  });
  return refs;
}

const std::vector<FieldInfo>& fields() {
  static const std::vector<FieldInfo> all = unit_fields();
  return all;
}

// The field a member name (as member_name() writes it) is, or -1.
int field_of(std::string_view member) {
  static const std::map<std::string, int, std::less<>> by_name = [] {
    std::map<std::string, int, std::less<>> names;
    for (std::size_t i = 0; i < fields().size(); ++i) names[member_name(fields()[i])] = int(i);
    return names;
  }();
  auto it = by_name.find(member);
  return it == by_name.end() ? -1 : it->second;
}

template <typename T>
emscripten::val limits_of() {
  emscripten::val range = emscripten::val::object();
  range.set("bits", static_cast<int>(8 * sizeof(T)));
  range.set("min", static_cast<double>(std::numeric_limits<T>::min()));
  range.set("max", static_cast<double>(std::numeric_limits<T>::max()));
  return range;
}

// The form: {fields: [{id, member, line, field, kind, bits, min, max,
// group, label}], one a member in file order, kind "number" or "text";
// groups: their names in the report's order}.
emscripten::val editor_layout() {
  emscripten::val list = emscripten::val::array();
  UnitRecord unit;
  std::size_t id = 0;
  for_each_unit_field(unit, [&](const FieldInfo& info, auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    const std::size_t at = id++;
    if constexpr (!std::is_same_v<T, DroppedField>) {
      emscripten::val entry = emscripten::val::object();
      if constexpr (!std::is_same_v<T, Text>) entry = limits_of<T>();
      // The report's words where it shows the member, else its name.
      const std::string label = member_label(info);
      entry.set("id", static_cast<int>(at));
      entry.set("member", member_name(info));
      entry.set("line", info.line);
      entry.set("field", info.position);
      entry.set("kind", std::string(std::is_same_v<T, Text> ? "text" : "number"));
      entry.set("group", member_group(info));
      entry.set("label", label.empty() ? member_name(info) : page_utf8(label));
      list.call<void>("push", entry);
    }
  });
  emscripten::val groups = emscripten::val::array();
  for (const std::string& name : member_group_order()) groups.call<void>("push", name);
  emscripten::val result = emscripten::val::object();
  result.set("fields", list);
  result.set("groups", groups);
  return result;
}

emscripten::val bytes_value(const std::string& bytes) {
  return emscripten::val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(bytes.size(),
                                          reinterpret_cast<const unsigned char*>(bytes.data())));
}

// A number as the player typed it: an optional minus and decimal digits,
// within the member's range; else why not. The refusals are the page's
// text, UTF-8 in its language (a typed character goes into one as typed).
template <typename T>
std::string take_number(std::string_view typed, T& member) {
  // A number input gives "" for what is no number at all.
  if (typed.empty()) return page_utf8(tr("holds no number: a number member needs a whole number"));
  long long value = 0;
  const char* end = typed.data() + typed.size();
  auto [stop, error] = std::from_chars(typed.data(), end, value);
  const bool digits_only = typed.front() == '-' || (typed.front() >= '0' && typed.front() <= '9');
  const int bits = 8 * sizeof(T);
  const auto min = static_cast<long long>(std::numeric_limits<T>::min());
  const auto max = static_cast<long long>(std::numeric_limits<T>::max());
  if (error == std::errc::result_out_of_range) {
    return format(page_utf8(tr("is out of the range of a %d-bit member, %lld to %lld")).c_str(),
                  bits, min, max);
  }
  if (error != std::errc() || stop != end || !digits_only) {
    return page_utf8(tr("must be a whole number, written in decimal digits"));
  }
  if (value < min || value > max) {
    return format(
        page_utf8(tr("%lld is out of the range of a %d-bit member, %lld to %lld")).c_str(), value,
        bits, min, max);
  }
  member = static_cast<T>(value);
  return {};
}

// The first character of a UTF-8 text that code page 932 lacks, as the
// message shows it.
std::string first_lacking(std::string_view utf8) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t length = utf8_char_length(utf8, at);
    if (length == 0) length = 1;
    const std::string_view one = utf8.substr(at, length);
    std::optional<Cp932Text> converted = utf8_to_cp932(one, kReplacementMark);
    if (converted && converted->replaced > 0) return std::string(one);
    at += length;
  }
  return {};
}

// A text as the player typed it (UTF-8) into code page 932; a character
// that the code page lacks is refused, not replaced: the saved file would
// hold another text than the one typed.
std::string take_text(const std::string& typed, Text& member, bool& no_converter) {
  std::optional<Cp932Text> converted = utf8_to_cp932(typed, kReplacementMark);
  if (!converted) {
    no_converter = true;
    return page_utf8(tr("cannot be converted: this system has no converter for code page 932"));
  }
  if (converted->replaced > 0) {
    return format(
        page_utf8(
            tr("holds \"%s\", a character that code page 932 lacks, which the file cannot hold"))
            .c_str(),
        first_lacking(typed).c_str());
  }
  member = std::move(converted->text);
  return {};
}

struct Refusal {
  int id;
  // In UTF-8, in the page's language.
  std::string problem;  // "holds a NUL byte, which would end the field there"
  std::string text;     // the same with the member and its place, as --write tells it
};

std::string placed(int id, std::string_view problem) {
  const FieldInfo& f = fields()[static_cast<std::size_t>(id)];
  return member_name(f) + " (" + std::to_string(f.line) + ":" + std::to_string(f.position) + ") " +
         std::string(problem);
}

// Applies the changes [[id, typed], ...]; each that cannot be taken is
// refused and leaves its member as the file has it. The members taken go
// to `taken`.
void apply_changes(UnitRecord& unit, const emscripten::val& changes, std::vector<Refusal>& refusals,
                   std::vector<int>& taken, bool& no_converter) {
  std::vector<MemberRef> refs = member_refs(unit);
  const auto count = changes["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) {
    const int id = changes[i][0].as<int>();
    const std::string typed = changes[i][1].as<std::string>();
    if (id < 0 || static_cast<std::size_t>(id) >= refs.size()) continue;
    std::string problem = std::visit(
        [&](auto member) -> std::string {
          using P = decltype(member);
          if constexpr (std::is_same_v<P, std::monostate>) {
            return page_utf8(tr("is no member: the file drops it"));
          } else if constexpr (std::is_same_v<P, Text*>) {
            return take_text(typed, *member, no_converter);
          } else {
            return take_number(typed, *member);
          }
        },
        refs[static_cast<std::size_t>(id)]);
    if (!problem.empty()) {
      refusals.push_back({id, problem, placed(id, problem)});
    } else {
      taken.push_back(id);
    }
  }
}

// The members that held a character code page 932 lacks as the file was
// read, less those the changes gave a value of their own.
std::vector<std::string> still_replaced(const InputReading& reading,
                                        const std::vector<int>& taken) {
  std::vector<std::string> names;
  for (const std::string& name : reading.replaced_members) {
    if (std::find(taken.begin(), taken.end(), field_of(name)) == taken.end()) {
      names.push_back(name);
    }
  }
  return names;
}

emscripten::val refusals_value(const std::vector<Refusal>& refusals) {
  emscripten::val list = emscripten::val::array();
  for (const Refusal& r : refusals) {
    emscripten::val entry = emscripten::val::object();
    entry.set("id", r.id);
    entry.set("problem", r.problem);
    entry.set("text", r.text);
    list.call<void>("push", entry);
  }
  return list;
}

// The findings of --check for the bytes: [{line, field, level, text}],
// text the line --check writes for it.
emscripten::val findings_value(std::string_view bytes, const std::string& file_name,
                               OutOfMemory& memory) {
  emscripten::val list = emscripten::val::array();
  for (const Finding& finding : check_unit_bytes(bytes, &memory)) {
    StringSink target;
    Utf8Sink utf8(target);
    write_finding(utf8, file_name, finding);
    utf8.finish();
    emscripten::val entry = emscripten::val::object();
    entry.set("line", finding.line);
    entry.set("field", finding.field);
    entry.set("level", std::string(level_name(finding.level)));
    entry.set("text", target.text);
    list.call<void>("push", entry);
  }
  return list;
}

emscripten::val status_value(std::string_view status) {
  emscripten::val result = emscripten::val::object();
  result.set("status", std::string(status));
  return result;
}

// What the form shows for the file: every field's value as text (numbers
// in decimal, texts as --utf8 writes them, "" for the dropped field).
emscripten::val editor_values(const std::string& bytes) {
  try {
    NullSink nowhere;
    OutOfMemory memory(nowhere, nowhere, "");
    InputReading reading;
    std::unique_ptr<UnitRecord> unit =
        load_unit_from_bytes(bytes, &memory, InputEncoding::kAuto, &reading);
    if (!unit) return status_value("not-loaded");
    if (memory.reports() != 0) return status_value("out-of-memory");
    emscripten::val values = emscripten::val::array();
    for (const MemberRef& ref : member_refs(*unit)) {
      values.call<void>("push", std::visit(
                                    [](auto member) -> std::string {
                                      using P = decltype(member);
                                      if constexpr (std::is_same_v<P, std::monostate>) {
                                        return {};
                                      } else if constexpr (std::is_same_v<P, Text*>) {
                                        return page_utf8(text_or_empty(*member));
                                      } else {
                                        return std::to_string(*member);
                                      }
                                    },
                                    ref));
    }
    emscripten::val result = status_value(reading.unconverted ? "no-converter" : "ok");
    result.set("values", values);
    result.set("utf8", reading.utf8);
    return result;
  } catch (const std::bad_alloc&) {
    return status_value("out-of-memory");
  }
}

// The unit of the file's bytes with the changes made: {status, refusals,
// saved (the bytes `qmview --write` writes for it, or null when it is
// refused), report (UTF-8, at the levels), findings (of the saved bytes,
// or of the file's when nothing is changed or nothing can be saved),
// findingsOf ("saved" or "file")}.
emscripten::val edit_unit(const std::string& bytes, const emscripten::val& changes,
                          const std::string& file_name, const emscripten::val& levels) {
  try {
    NullSink nowhere;
    OutOfMemory memory(nowhere, nowhere, "");
    InputReading reading;
    std::unique_ptr<UnitRecord> unit =
        load_unit_from_bytes(bytes, &memory, InputEncoding::kAuto, &reading);
    if (!unit) return status_value("not-loaded");
    // As --write: a record that lost members on the way in is not written.
    if (memory.reports() != 0) return status_value("out-of-memory");
    if (reading.unconverted) return status_value("no-converter");
    std::vector<Refusal> refusals;
    bool no_converter = false;
    std::vector<int> taken;
    apply_changes(*unit, changes, refusals, taken, no_converter);
    if (no_converter) return status_value("no-converter");
    std::string saved;
    // As --write: a member that held a character the code page lacks is
    // not saved with the mark in its place.
    if (std::optional<SaveError> refused =
            unit_file_bytes(*unit, saved, still_replaced(reading, taken))) {
      for (const UnwritableText& t : refused->texts) {
        refusals.push_back(
            {field_of(t.member), page_utf8(tr(t.problem)), page_utf8(refusal_text(t))});
      }
    } else if (refusals.empty()) {
      // As --write: the bytes must load back as the unit they were made of.
      std::unique_ptr<UnitRecord> again =
          load_unit_from_bytes(saved, nullptr, InputEncoding::kShiftJis);
      if (!again) throw std::bad_alloc();
      for (const std::string& member : members_that_differ(*unit, *again)) {
        const int id = field_of(member);
        const std::string problem = page_utf8(tr("would read back otherwise"));
        refusals.push_back({id, problem, placed(id, problem)});
      }
    }
    const bool can_save = refusals.empty();
    const ReportOptions options = page_report_options(levels);
    std::string report;
    if (can_save) {
      // What the command line shows for the saved file.
      Rendered r = render_report(saved, options);
      if (r.status == RenderStatus::kOutOfMemory) return status_value("out-of-memory");
      report = std::move(r.bytes);
    } else {
      // What it would show: the texts the writer refuses as they are,
      // the numbers and characters refused before as the file has them.
      StringSink out;
      print_report(as_written(*unit), options, out, memory);
      report = std::move(out.text);
    }
    const bool changed = changes["length"].as<unsigned>() > 0;
    const bool of_saved = can_save && changed;
    emscripten::val result = status_value(memory.reports() != 0 ? "out-of-memory" : "ok");
    result.set("refusals", refusals_value(refusals));
    result.set("saved", can_save ? bytes_value(saved) : emscripten::val::null());
    result.set("report", page_utf8(report));
    result.set("findings",
               findings_value(of_saved ? std::string_view(saved) : bytes, file_name, memory));
    result.set("findingsOf", std::string(of_saved ? "saved" : "file"));
    result.set("utf8", reading.utf8);
    return result;
  } catch (const std::bad_alloc&) {
    return status_value("out-of-memory");
  }
}

// The file of a unit the game has nothing for: every number 0 and every
// text empty, as the writer writes it.
emscripten::val blank_unit_bytes() {
  std::string bytes;
  if (unit_file_bytes(blank_unit(), bytes)) return emscripten::val::null();
  return bytes_value(bytes);
}

}  // namespace
}  // namespace qm

EMSCRIPTEN_BINDINGS(qmview_editor) {
  emscripten::function("editorLayout", &qm::editor_layout);
  emscripten::function("editorValues", &qm::editor_values);
  emscripten::function("editUnit", &qm::edit_unit);
  emscripten::function("blankUnit", &qm::blank_unit_bytes);
}
