#include "app/file_status.h"

#include <memory>
#include <new>
#include <string>
#include <utility>

#include "app/hints.h"
#include "platform/byte_file.h"
#include "platform/system_error.h"
#include "report/status_line.h"
#include "report/summary_filter.h"
#include "sjis/literal.h"
#include "unitfile/unit_check.h"

namespace qm {
namespace {

// One line naming the program and its version (the project's, from CMake).
constexpr const auto& kBanner = "qmview " QMVIEW_VERSION " - ユニットデータビューア\n"_sj;

// The system's words for why the file gave no record; none when memory
// ran out, which the run tells itself.
std::string reason(const LoadResult& loaded) {
  return loaded.system_error != 0 ? system_error_text(loaded.system_error) : std::string();
}

// The whole of a file, or the system's code for the read that failed.
int read_whole(ByteFile& file, std::string& bytes) {
  for (;;) {
    const std::uint64_t left = file.size_left();
    const std::size_t room =
        left > 0 && left < (1u << 20) ? static_cast<std::size_t>(left) + 1 : 1u << 16;
    const std::size_t used = bytes.size();
    bytes.resize(used + room);
    ReadResult got = file.read(bytes.data() + used, room);
    bytes.resize(used + got.size);
    if (got.size == 0) return got.error;
  }
}

class BytesFile : public ByteFile {
 public:
  explicit BytesFile(std::string_view bytes) : rest_(bytes) {}
  ReadResult read(char* buffer, std::size_t size) override {
    std::size_t n = rest_.copy(buffer, size);
    rest_.remove_prefix(n);
    return {n, 0};
  }
  std::uint64_t size_left() const override { return rest_.size(); }

 private:
  std::string_view rest_;
};

// The number of errors (not warnings: a warning is a departure the
// viewer reads right) the check finds in the bytes.
std::size_t layout_errors(std::string_view bytes, InputEncoding encoding) {
  FileCheck check = check_unit_file(std::make_unique<BytesFile>(bytes), nullptr, encoding);
  std::size_t errors = 0;
  for (const Finding& f : check.findings) errors += f.level == Level::kError ? 1 : 0;
  return errors;
}

}  // namespace

void write_banner(const CommandLine& command, RunOutput& io) {
  if (!command.quiet) write_err(io, kBanner);
  if (io.hints) hint_command_line(io.err, command);
}

// At a terminal the file is opened once: the hints come from the
// loader's own reading and from a check of the very bytes it read.
LoadResult FileStatus::load_for_hints(const std::string& name, std::unique_ptr<UnitRecord> reuse,
                                      std::string& bytes, InputReading& reading) {
  OpenedFile opened = open_byte_file(name);
  if (!opened.file) return {nullptr, LoadFailure::kCannotOpen, opened.error};
  if (int error = read_whole(*opened.file, bytes); error != 0) {
    return {nullptr, LoadFailure::kCannotRead, error};
  }
  return load_unit(std::make_unique<BytesFile>(bytes), &io_.memory, std::move(reuse),
                   command_.input_encoding, &reading);
}

void FileStatus::hint_loaded_bytes(std::string_view bytes, LoadedFile& seen) {
  try {
    if (command_.input_encoding == InputEncoding::kShiftJis) {
      std::string storage;
      InputReading automatic;
      unit_text(bytes, InputEncoding::kAuto, storage, automatic);
      seen.auto_reads_utf8 = automatic.utf8;
    }
    seen.layout_errors = layout_errors(bytes, command_.input_encoding);
  } catch (const std::bad_alloc&) {
    return;  // a hint is left out when memory runs out for it
  }
  hint_loaded(io_.err, seen);
}

LoadResult FileStatus::load(const std::string& name, std::unique_ptr<UnitRecord> reuse,
                            bool* left_out) {
  // Options are read up to the first file name; after it, one that looks
  // like an option was most likely meant as one.
  bool misplaced_option =
      files_++ > 0 && !command_.options_ended_by_dashes && looks_like_option(name);
  LoadedFile seen{name, command_.input_encoding, {}, false, 0};
  std::string bytes;
  LoadResult loaded = io_.hints
                          ? load_for_hints(name, std::move(reuse), bytes, seen.reading)
                          : load_unit(name, std::move(reuse), &io_.memory, command_.input_encoding);
  if (!loaded.unit) {
    write_status(false, name);
    if (io_.hints) hint_not_loaded(io_.err, NotLoaded{name, misplaced_option, reason(loaded)});
  } else if (left_out != nullptr && !unit_passes_filters(command_.filters, name, *loaded.unit)) {
    *left_out = true;
  } else if (!command_.quiet && command_.mode != Mode::kSummary) {
    write_status(true, name);
    if (io_.hints) hint_loaded_bytes(bytes, seen);
  }
  return loaded;
}

// In one piece, after what standard output holds so far.
void FileStatus::write_status(bool loaded, const std::string& name) {
  io_.out.flush();
  write_status_line(io_.err, loaded, name);
  io_.err.flush();
}

}  // namespace qm
