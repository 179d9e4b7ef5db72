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

// The most a line of JSON may hold: far more than a unit with the longest
// texts the report handles, and little enough that a line is never kept
// whole when it is no unit.
constexpr std::size_t kJsonLineBytes = 16 * 1024 * 1024;
// Reading stops at this many lines in error: the first of them tell what
// is wrong, and a file of nothing else is not read to its end.
constexpr int kJsonErrorLines = 10;

// The lines of an input, one at a time, each cut to kJsonLineBytes + 1 so
// that the memory held does not grow with a line's length.
class LineReader {
 public:
  explicit LineReader(ByteFile& file) : file_(file) {}

  // The next line without its line feed, cut as said; false at the end of
  // the input or when a read fails (error()).
  bool next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (used_ == got_.size() && !refill()) return any && error_ == 0;
      any = true;
      std::string_view rest(got_.data() + used_, got_.size() - used_);
      std::size_t end = rest.find('\n');
      std::string_view piece = rest.substr(0, end);
      line.append(piece.substr(0, kJsonLineBytes + 1 - line.size()));
      used_ += piece.size();
      if (end != std::string_view::npos) {
        ++used_;
        return true;
      }
    }
  }
  int error() const { return error_; }

 private:
  bool refill() {
    if (error_ != 0 || ended_) return false;
    got_.resize(64 * 1024);
    ReadResult r = file_.read(got_.data(), got_.size());
    got_.resize(r.size);
    used_ = 0;
    if (r.size == 0) {
      error_ = r.error;
      ended_ = true;
    }
    return r.size != 0;
  }

  ByteFile& file_;
  std::string got_;
  std::size_t used_ = 0;
  int error_ = 0;
  bool ended_ = false;
};

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The one unit of a JSON Lines input: each line is read, and each error
// told with its line, before anything is written. Reading stops at a
// second unit or at the kJsonErrorLines-th line in error.
std::optional<Input> unit_from_json_lines(const CommandLine& command, RunOutput& io) {
  const bool piped = command.file_names.empty();
  const std::string name = piped ? std::string("standard input") : command.file_names.front();
  OpenedFile opened = piped ? OpenedFile{standard_input_file(), 0} : open_byte_file(name);
  if (!opened.file) {
    tell(io, name + ": cannot be opened (" +
                 why(opened.error, "missing, a directory, or not readable") + "); nothing written");
    return std::nullopt;
  }
  LineReader reader(*opened.file);
  std::optional<Input> unit;
  int errors = 0;
  std::string text;
  for (int line = 1; reader.next(text); ++line) {
    const bool too_long = text.size() > kJsonLineBytes;
    if (!too_long && is_blank(text)) continue;
    const std::string where = format("%s:%d: ", name.c_str(), line);
    if (too_long) {
      tell(io, where + format("longer than %zu bytes, the most a line may hold", kJsonLineBytes));
    } else if (std::variant<JsonUnit, JsonUnitError> read = unit_from_json(text);
               auto* error = std::get_if<JsonUnitError>(&read)) {
      tell(io, where + (error->member.empty() ? "" : error->member + ": ") + error->message);
    } else if (unit) {
      tell(io, where + "a second unit; --write writes one, one a line");
      tell(io, "nothing written");
      return std::nullopt;
    } else {
      JsonUnit& read_unit = std::get<JsonUnit>(read);
      unit = Input{std::move(read_unit.unit), read_unit.replaced};
      continue;
    }
    if (++errors == kJsonErrorLines) {
      tell(io, format("%s: %d lines in error; the rest is not read", name.c_str(), errors));
      break;
    }
  }
  if (reader.error() != 0) {
    tell(io,
         name + ": cannot be read (" + system_error_text(reader.error()) + "); nothing written");
    return std::nullopt;
  }
  if (errors == 0 && !unit) tell(io, name + ": holds no unit");
  if (errors > 0 || !unit) {
    tell(io, "nothing written");
    return std::nullopt;
  }
  return unit;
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

// The texts of JSON are converted to code page 932.
std::string_view write_needs_converter(const CommandLine& command) {
  return command.from_json ? "read JSON" : "";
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
