// --write: a unit file, or with --from-json the JSON Lines of one, written
// to the named file in the game's own format (Shift-JIS, CR LF, the
// writer's layout), without ever losing the file that the name held
// (platform/safe_write.h). Nothing goes to standard output; what went
// wrong goes to standard error, each file named as the status lines name
// it.
//
// A write is all or nothing: a unit that lost members on the way in (memory
// ran out while it was read, or the system has no converter for a UTF-8
// file), that holds a text the file cannot hold, or one that held a
// character code page 932 lacks (read as U+3013 GETA MARK) is not written
// at all, with the members named; and before the file is written its bytes are
// read back, so that no file is written that would load as another unit.
// The exit status is 1 when nothing was written, 2 for a usage error or a
// UTF-8 file that this system cannot convert.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/modes.h"
#include "app/usage.h"
#include "platform/byte_file.h"
#include "platform/dos_text_sink.h"
#include "platform/safe_write.h"
#include "platform/system_error.h"
#include "report/unit_json_reader.h"
#include "sjis/format.h"
#include "sjis/messages.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/input_text.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"

namespace qm {
namespace {

// A piece of a message: text, or a file name, which goes as a name
// (Sink::write_name), as the status lines write it.
struct Piece {
  std::string_view bytes;
  bool name = false;
};

Piece name_of(std::string_view name) { return Piece{name, true}; }

// "qmview: " and the pieces, as one line.
void tell(RunOutput& io, std::initializer_list<Piece> pieces) {
  io.out.flush();
  io.err.write("qmview: ");
  for (const Piece& p : pieces) {
    if (p.name) {
      io.err.write_name(p.bytes);
    } else {
      io.err.write(p.bytes);
    }
  }
  io.err.write("\n");
  io.err.flush();
}

// "qmview: NAME: text".
void tell(RunOutput& io, std::string_view name, std::string_view text) {
  tell(io, {name_of(name), {": "}, {text}});
}

// "qmview: NAME: words", where the words' first "%s" stands for a second
// name, which goes as a name too, and a second one for the system's
// reason: the words are a sentence in the user's language, which puts
// the name where it belongs.
void tell(RunOutput& io, std::string_view name, std::string_view words, std::string_view other,
          std::string_view reason = {}) {
  const std::size_t at = words.find("%s");
  if (at == std::string_view::npos) {
    tell(io, name, words);
    return;
  }
  std::string rest(words.substr(at + 2));
  if (const std::size_t second = rest.find("%s"); second != std::string::npos) {
    rest.replace(second, 2, reason);
  }
  tell(io, {name_of(name), {": "}, {words.substr(0, at)}, name_of(other), {rest}});
}

// The file name that stands for standard input in a message.
std::string standard_input_name() { return tr("standard input"); }

// Why a file the system names no reason for cannot be read.
constexpr std::string_view kNotReadable = N_("missing, a directory, or not readable");

struct Input {
  UnitRecord unit;
  InputReading reading;
  int json_line = 0;  // the line of JSON Lines it came from; 0 for a unit file
};

// Why a file could not be had, in the system's words where it gave some.
std::string why(int system_error, std::string_view otherwise) {
  return system_error != 0 ? system_error_text(system_error) : std::string(otherwise);
}

// The unit of a unit file; nothing, told, when it is not whole. `status`
// is the exit status then.
std::optional<Input> unit_from_file(const CommandLine& command, RunOutput& io, int& status) {
  const std::string& name = command.file_names.front();
  Input input;
  const int reports_before = io.memory.reports();
  LoadResult loaded = load_unit(name, &io.memory, command.input_encoding, &input.reading);
  status = 1;
  if (!loaded.unit) {
    std::string reason = loaded.failure == LoadFailure::kOutOfMemory
                             ? tr("out of memory")
                             : why(loaded.system_error, tr(kNotReadable));
    tell(io, name, format(tr("cannot be loaded (%s); nothing written").c_str(), reason.c_str()));
    return std::nullopt;
  }
  // The loader goes on past a field that memory ran out for: the record
  // would lack what the file holds.
  if (io.memory.reports() != reports_before) {
    tell(io, name,
         tr("memory ran out while it was read, so members of the unit were lost; nothing "
            "written"));
    return std::nullopt;
  }
  if (input.reading.unconverted) {
    report_usage_error(io, tr("cannot read UTF-8: this system has no converter for code page 932"));
    status = 2;
    return std::nullopt;
  }
  input.unit = std::move(*loaded.unit);
  return input;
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

// One line of JSON Lines as a unit, or the error to tell. A NUL byte is
// no JSON anywhere in a line: whatever came after it would be lost.
std::variant<JsonUnit, JsonUnitError> unit_of_line(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    return JsonUnitError{{}, tr("a NUL byte in the line, which no JSON holds")};
  }
  return unit_from_json(text);
}

// The one unit of a JSON Lines input: each line is read, and each error
// told with its line, before anything is written. Reading stops at a
// second unit or at the kJsonErrorLines-th line in error.
std::optional<Input> unit_from_json_lines(const CommandLine& command, RunOutput& io) {
  const bool piped = command.file_names.empty();
  const std::string name = piped ? standard_input_name() : command.file_names.front();
  OpenedFile opened = piped ? OpenedFile{standard_input_file(), 0} : open_byte_file(name);
  if (!opened.file) {
    tell(io, name,
         format(tr("cannot be opened (%s); nothing written").c_str(),
                why(opened.error, tr(kNotReadable)).c_str()));
    return std::nullopt;
  }
  LineReader reader(*opened.file);
  std::optional<Input> unit;
  int errors = 0;
  std::string text;
  for (int line = 1; reader.next(text); ++line) {
    const bool too_long = text.size() > kJsonLineBytes;
    if (!too_long && is_blank(text)) continue;
    const std::string where = format(":%d: ", line);
    if (too_long) {
      tell(io, {name_of(name),
                {where},
                {format(tr("longer than %zu bytes, the most a line may hold").c_str(),
                        kJsonLineBytes)}});
    } else if (std::variant<JsonUnit, JsonUnitError> read = unit_of_line(text);
               auto* error = std::get_if<JsonUnitError>(&read)) {
      const std::string member = error->member.empty() ? "" : error->member + ": ";
      tell(io, {name_of(name), {where}, {member}, {error->message}});
    } else if (unit) {
      tell(io, {name_of(name), {where}, {tr("a second unit; --write writes one, one a line")}});
      tell(io, {{tr("nothing written")}});
      return std::nullopt;
    } else {
      JsonUnit& read_unit = std::get<JsonUnit>(read);
      unit = Input{std::move(read_unit.unit), {}, line};
      unit->reading.replaced = read_unit.replaced;
      unit->reading.replaced_members = std::move(read_unit.replaced_members);
      continue;
    }
    if (++errors == kJsonErrorLines) {
      tell(io, name, format(tr("%d lines in error; the rest is not read").c_str(), errors));
      break;
    }
  }
  if (reader.error() != 0) {
    tell(io, name,
         format(tr("cannot be read (%s); nothing written").c_str(),
                system_error_text(reader.error()).c_str()));
    return std::nullopt;
  }
  if (errors == 0 && !unit) tell(io, name, tr("holds no unit"));
  if (errors > 0 || !unit) {
    tell(io, {{tr("nothing written")}});
    return std::nullopt;
  }
  return unit;
}

// The file's own folder, as the failure names it.
std::string folder_text(const WriteFailure& failure) {
  return failure.where.empty() ? std::string(".") : failure.where;
}

void tell_failure(RunOutput& io, const std::string& target, const WriteFailure& failure) {
  const std::string because = failure.reason.empty() ? std::string() : ": " + failure.reason;
  const std::string outcome =
      failure.existed ? tr("; the file is as it was") : tr("; nothing written");
  using Kind = WriteFailure::Kind;
  switch (failure.kind) {
    case Kind::kExists:
      tell(io, target, tr("exists; give --force to replace it. Nothing written"));
      break;
    case Kind::kNotAFile:
      tell(io, target,
           tr("is a folder, a device or another thing that is no plain file; nothing "
              "written"));
      break;
    case Kind::kDanglingLink:
      tell(io, target, tr("is a symbolic link to '%s', which does not exist; nothing written"),
           failure.where);
      break;
    case Kind::kNoFolder:
      tell(io, target, tr("the folder '%s' does not exist; nothing written"), folder_text(failure));
      break;
    case Kind::kNotAFolder:
      tell(io, target, tr("'%s' is no folder; nothing written"), failure.where);
      break;
    case Kind::kCreate:
      tell(io, target, tr("cannot make a new file in the folder '%s'%s; nothing written"),
           folder_text(failure), because);
      break;
    case Kind::kWrite:
      tell(io, target, format(tr("cannot be written%s").c_str(), because.c_str()) + outcome);
      break;
    case Kind::kReplace:
      tell(io, target, format(tr("cannot be replaced%s").c_str(), because.c_str()) + outcome);
      break;
    case Kind::kAbandoned: break;  // the content's own words (tell_abandoned)
  }
}

// A name the shell would have expanded had it not stood after "=".
void hint_tilde(RunOutput& io, const std::string& target) {
  if (!io.hints || !target.starts_with("~/")) return;
  io.out.flush();
  io.err.write(tr("hint: "));
  io.err.write(tr("the shell does not expand ~ after =; write --write "));
  io.err.write_name(target);
  io.err.write("\n");
  io.err.flush();
}

// "qmview: NAME: text" of the input, or "qmview: NAME:LINE: text" of a
// line of JSON Lines, as its other errors are told.
void tell_of_input(RunOutput& io, const std::string& name, const Input& input,
                   std::string_view text) {
  const std::string where = input.json_line > 0 ? format(":%d: ", input.json_line) : ": ";
  tell(io, {name_of(name), {where}, {text}});
}

// Why the unit is not written, each text the file cannot hold on a line
// of its own with its member and its line and field in the unit file:
// the same words whichever route the unit came by.
void tell_refused(RunOutput& io, const std::string& name, const Input& input,
                  const SaveError& refused) {
  for (const UnwritableText& t : refused.texts) tell_of_input(io, name, input, refusal_text(t));
}

// The unit's file, made as it goes to the disk and read back from there,
// field by field, before it takes the target's name: no file is written
// that would load as another unit, and neither the file's bytes nor the
// unit read back are ever held whole.
class UnitFileContent : public FileContent {
 public:
  explicit UnitFileContent(const UnitRecord& unit) : unit_(unit) {}

  // Of a unit that save_refusal has let through.
  void write(Sink& out) override {
    DosTextSink dos(out);
    save_allowed_unit(unit_, dos);
  }
  bool check(std::unique_ptr<ByteFile> written) override {
    DosTextReader in(std::move(written));
    differ_ = members_that_read_back_otherwise(unit_, in);
    read_error_ = in.read_error();
    return differ_.empty() && read_error_ == 0;
  }

  // Why check() abandoned the write: a read of the file that failed, or
  // the members that would read back otherwise.
  int read_error() const { return read_error_; }
  const std::vector<std::string>& differ() const { return differ_; }

 private:
  const UnitRecord& unit_;
  std::vector<std::string> differ_;
  int read_error_ = 0;
};

// What became of the text on the way in, after a write. A character
// that code page 932 lacks has kept the unit from being written, unless
// it stood after the unit's last field, which no write keeps.
void tell_reading(RunOutput& io, const std::string& target, const InputReading& reading) {
  if (reading.utf8) {
    tell(io, target, tr("written in Shift-JIS from a file read as UTF-8"));
  }
}

// Why a file written whole did not take the target's name.
void tell_abandoned(RunOutput& io, const std::string& input_name, const std::string& target,
                    const Input& input, const UnitFileContent& content, bool existed) {
  if (content.read_error() != 0) {
    const std::string outcome = existed ? tr("; the file is as it was") : tr("; nothing written");
    tell(io, target,
         format(tr("cannot be read back once written (%s)").c_str(),
                system_error_text(content.read_error()).c_str()) +
             outcome);
    return;
  }
  std::string list;
  for (const std::string& member : content.differ()) list += (list.empty() ? "" : ", ") + member;
  tell_of_input(io, input_name, input,
                format(tr("would read back otherwise in %s").c_str(), list.c_str()));
  tell(io, target, tr("nothing written"));
}

}  // namespace

bool take_write_target(CommandLine& command, std::string_view value, std::string_view shown) {
  if (value.empty() || value == "-") {
    command.request = Request::kUsageError;
    const std::string words =
        value.empty() ? tr("option '%s' needs a file name")
                      : tr("option '%s' needs a file name: --write writes no standard output "
                           "(write ./- for a file named -)");
    command.usage_error = format(words.c_str(), std::string(shown).c_str());
    return false;
  }
  command.mode_value = value;
  return true;
}

// The texts of JSON are converted to code page 932.
std::string_view write_needs_converter(const CommandLine& command) {
  return command.from_json ? N_("read JSON") : "";
}

int run_write(const CommandLine& command, RunOutput& io) {
  const std::string& target = command.mode_value;
  const std::string input_name =
      command.file_names.empty() ? standard_input_name() : command.file_names.front();
  int status = 1;
  std::optional<Input> input =
      command.from_json ? unit_from_json_lines(command, io) : unit_from_file(command, io, status);
  if (!input) return status;
  if (std::optional<SaveError> refused =
          save_refusal(input->unit, input->reading.replaced_members)) {
    tell_refused(io, input_name, *input, *refused);
    tell(io, target, tr("nothing written"));
    return 1;
  }
  UnitFileContent content(input->unit);
  if (std::optional<WriteFailure> failure = safe_write_file(target, content, command.force)) {
    if (failure->kind == WriteFailure::Kind::kAbandoned) {
      tell_abandoned(io, input_name, target, *input, content, failure->existed);
    }
    tell_failure(io, target, *failure);
    hint_tilde(io, target);
    return 1;
  }
  tell_reading(io, target, input->reading);
  return 0;
}

}  // namespace qm
