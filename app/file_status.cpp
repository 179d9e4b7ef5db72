#include "app/file_status.h"

#include <utility>

#include "app/hints.h"
#include "platform/system_error.h"
#include "report/status_line.h"
#include "report/summary_filter.h"
#include "sjis/literal.h"

namespace qm {
namespace {

// One line naming the program and its version (the project's, from CMake).
constexpr const auto& kBanner = "qmview " QMVIEW_VERSION " - ユニットデータビューア\n"_sj;

// The system's words for why the file gave no record; none when memory
// ran out, which the run tells itself.
std::string reason(const LoadResult& loaded) {
  return loaded.system_error != 0 ? system_error_text(loaded.system_error) : std::string();
}

}  // namespace

void write_banner(const CommandLine& command, RunOutput& io) {
  if (!command.quiet) write_err(io, kBanner);
  if (io.hints) hint_command_line(io.err, command);
}

LoadResult FileStatus::load(const std::string& name, std::unique_ptr<UnitRecord> reuse,
                            bool* left_out) {
  // Options are read up to the first file name; after it, one that looks
  // like an option was most likely meant as one.
  bool misplaced_option =
      files_++ > 0 && !command_.options_ended_by_dashes && looks_like_option(name);
  LoadResult loaded = load_unit(name, std::move(reuse), &io_.memory, command_.input_encoding);
  if (!loaded.unit) {
    write_status(false, name);
    if (io_.hints) hint_not_loaded(io_.err, NotLoaded{name, misplaced_option, reason(loaded)});
  } else if (left_out != nullptr && !unit_passes_filters(command_.filters, name, *loaded.unit)) {
    *left_out = true;
  } else if (!command_.quiet && command_.mode != Mode::kSummary) {
    write_status(true, name);
    if (io_.hints) hint_loaded(io_.err, name, command_.input_encoding);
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
