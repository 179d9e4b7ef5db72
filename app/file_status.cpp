#include "app/file_status.h"

#include <utility>

#include "app/hints.h"
#include "platform/system_error.h"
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
  if (io.hints && command.file_names.empty()) hint_no_file(io.err);
}

LoadResult FileStatus::load(const std::string& name, std::unique_ptr<UnitRecord> reuse) {
  // Options are read up to the first file name; after it, one that looks
  // like an option was most likely meant as one.
  bool misplaced_option =
      files_++ > 0 && !command_.options_ended_by_dashes && looks_like_option(name);
  LoadResult loaded = load_unit(name, std::move(reuse), &io_.memory, command_.input_encoding);
  if (!loaded.unit) {
    write_status("読み込みエラー"_sj, name);
    if (io_.hints) hint_not_loaded(io_.err, NotLoaded{name, misplaced_option, reason(loaded)});
  } else if (!command_.quiet) {
    write_status("表示データ"_sj, name);
    if (io_.hints) hint_loaded(io_.err, name, command_.input_encoding);
  }
  return loaded;
}

// The name goes as a name (Sink::write_name), in one piece with its line.
void FileStatus::write_status(std::string_view label, const std::string& name) {
  io_.out.flush();
  io_.err.write(label);
  io_.err.write(" -> \"");
  io_.err.write_name(name);
  io_.err.write("\"\n");
  io_.err.flush();
}

}  // namespace qm
