// --write: a unit file, or with --from-json the JSON Lines of one, written
// to the named file in the game's own format (Shift-JIS, CR LF, the
// writer's layout), without ever losing the file that the name held
// (platform/safe_write.h). Nothing goes to standard output; what went
// wrong, and what the file cannot hold as it was, goes to standard error.
// The exit status is 1 when nothing was written.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/modes.h"
#include "platform/byte_file.h"
#include "platform/safe_write.h"
#include "platform/system_error.h"
#include "report/unit_json_reader.h"
#include "sjis/format.h"
#include "unitfile/input_text.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"

namespace qm {
namespace {

void tell(RunOutput& io, const std::string& text) { write_err(io, "qmview: " + text + "\n"); }

struct Input {
  UnitRecord unit;
  long long replaced = 0;  // characters read as the replacement mark
};

// Why a file could not be had, in the system's words where it gave some.
std::string why(int system_error, std::string_view otherwise) {
  return system_error != 0 ? system_error_text(system_error) : std::string(otherwise);
}

std::optional<Input> unit_from_file(const CommandLine& command, RunOutput& io) {
  const std::string& name = command.file_names.front();
  InputReading reading;
  LoadResult loaded = load_unit(name, &io.memory, command.input_encoding, &reading);
  if (!loaded.unit) {
    std::string reason = loaded.failure == LoadFailure::kOutOfMemory
                             ? std::string("out of memory")
                             : why(loaded.system_error, "missing, a directory, or not readable");
    tell(io, name + ": cannot be loaded (" + reason + "); nothing written");
    return std::nullopt;
  }
  return Input{std::move(*loaded.unit), reading.replaced};
}

// The whole input, or the system's code for why it could not be had.
struct WholeInput {
  std::string bytes;
  int error = 0;
};

WholeInput read_all(ByteFile& file) {
  WholeInput input;
  for (;;) {
    std::size_t used = input.bytes.size();
    input.bytes.resize(used + 64 * 1024);
    ReadResult got = file.read(input.bytes.data() + used, 64 * 1024);
    input.bytes.resize(used + got.size);
    if (got.size == 0) {
      input.error = got.error;
      return input;
    }
  }
}

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The one unit of a JSON Lines input: every line is read, and each error
// told with its line, before anything is written.
std::optional<Input> unit_from_json_lines(const CommandLine& command, RunOutput& io) {
  const bool piped = command.file_names.empty();
  const std::string name = piped ? std::string("standard input") : command.file_names.front();
  OpenedFile opened = piped ? OpenedFile{standard_input_file(), 0} : open_byte_file(name);
  if (!opened.file) {
    tell(io, name + ": cannot be opened (" +
                 why(opened.error, "missing, a directory, or not readable") + "); nothing written");
    return std::nullopt;
  }
  const WholeInput input = read_all(*opened.file);
  if (input.error != 0) {
    tell(io, name + ": cannot be read (" + system_error_text(input.error) + "); nothing written");
    return std::nullopt;
  }
  const std::string* bytes = &input.bytes;
  std::vector<Input> units;
  bool failed = false;
  std::string_view rest = *bytes;
  for (int line = 1; !rest.empty(); ++line) {
    std::size_t end = rest.find('\n');
    std::string_view text = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (is_blank(text)) continue;
    std::variant<JsonUnit, JsonUnitError> read = unit_from_json(text);
    if (auto* error = std::get_if<JsonUnitError>(&read)) {
      std::string where = format("%s:%d: ", name.c_str(), line);
      if (!error->member.empty()) where += error->member + ": ";
      tell(io, where + error->message);
      failed = true;
    } else {
      JsonUnit& unit = std::get<JsonUnit>(read);
      units.push_back(Input{std::move(unit.unit), unit.replaced});
    }
  }
  if (!failed && units.size() != 1) {
    tell(io, units.empty() ? name + ": holds no unit"
                           : format("%s: holds %zu units, one a line; --write writes one",
                                    name.c_str(), units.size()));
    failed = true;
  }
  if (failed) {
    tell(io, "nothing written");
    return std::nullopt;
  }
  return std::move(units.front());
}

// The members, in file order, of what a unit file holds.
std::vector<std::variant<std::int64_t, Text>> held_values(const UnitRecord& unit) {
  std::vector<std::variant<std::int64_t, Text>> values;
  for_each_unit_field(unit, [&](const FieldInfo&, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, Text>) {
      values.emplace_back(member);
    } else if constexpr (!std::is_same_v<T, DroppedField>) {
      values.emplace_back(static_cast<std::int64_t>(member));
    } else {
      values.emplace_back(std::int64_t{0});
    }
  });
  return values;
}

// What the written file will not give back as the unit had it: a text
// that was absent (written "(null)"), or one whose quotes or last byte
// make the fields after it shift.
void tell_what_reads_back_otherwise(RunOutput& io, const std::string& target,
                                    const UnitRecord& unit, const std::string& bytes) {
  std::unique_ptr<UnitRecord> again =
      load_unit_from_bytes(bytes, nullptr, InputEncoding::kShiftJis);
  if (!again) return;
  std::vector<std::variant<std::int64_t, Text>> before = held_values(unit);
  std::vector<std::variant<std::int64_t, Text>> after = held_values(*again);
  std::vector<FieldInfo> fields = unit_fields();
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < fields.size() && i < before.size() && i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    const FieldInfo& f = fields[i];
    std::string name = f.slot >= 0 ? format("slots[%d].", f.slot) : std::string();
    name += f.member;
    if (f.index >= 0) append_format(name, "[%d]", f.index);
    const Text* text = std::get_if<Text>(&before[i]);
    if (text != nullptr && !*text) name += " (absent, written as \"(null)\")";
    changed.push_back(std::move(name));
  }
  if (changed.empty()) return;
  std::string list;
  for (std::size_t i = 0; i < changed.size() && i < 5; ++i) list += (i ? ", " : "") + changed[i];
  if (changed.size() > 5) append_format(list, " and %zu more", changed.size() - 5);
  tell(io, format("%s: written, but the unit file cannot hold %zu of the members as they were, so "
                  "they read back otherwise: ",
                  target.c_str(), changed.size()) +
               list);
}

std::string failure_text(const std::string& target, const WriteFailure& failure) {
  std::string because = failure.reason.empty() ? std::string() : ": " + failure.reason;
  switch (failure.kind) {
    case WriteFailure::Kind::kExists:
      return target + ": exists; give --force to replace it. Nothing written";
    case WriteFailure::Kind::kNotAFile:
      return target +
             ": is a folder, a device or another thing that is no plain file; "
             "nothing written";
    case WriteFailure::Kind::kCreate:
      return target + ": cannot make a new file in its folder" + because + "; nothing written";
    case WriteFailure::Kind::kWrite:
      return target + ": cannot be written" + because + "; the file is as it was";
    case WriteFailure::Kind::kReplace:
      return target + ": cannot be replaced" + because + "; the file is as it was";
  }
  return target + ": cannot be written";
}

}  // namespace

bool take_write_target(CommandLine& command, std::string_view value, std::string_view shown) {
  if (value.empty()) {
    command.request = Request::kUsageError;
    command.usage_error = "option '" + std::string(shown) + "' needs a file name";
    return false;
  }
  command.mode_value = value;
  return true;
}

int run_write(const CommandLine& command, RunOutput& io) {
  std::optional<Input> input =
      command.from_json ? unit_from_json_lines(command, io) : unit_from_file(command, io);
  if (!input) return 1;
  const std::string& target = command.mode_value;
  std::string bytes;
  if (std::optional<SaveError> refused = unit_file_bytes(input->unit, bytes)) {
    tell(io, target + ": " + refused->message + "; nothing written");
    return 1;
  }
  if (std::optional<WriteFailure> failure = safe_write_file(target, bytes, command.force)) {
    tell(io, failure_text(target, *failure));
    return 1;
  }
  if (input->replaced > 0) {
    tell(io, format("%s: written; %lld character%s that code page 932 lacks became ",
                    target.c_str(), input->replaced, input->replaced == 1 ? "" : "s") +
                 std::string(kReplacementMark));
  }
  tell_what_reads_back_otherwise(io, target, input->unit, bytes);
  return 0;
}

}  // namespace qm
