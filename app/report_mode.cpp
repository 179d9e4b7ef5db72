// The default mode: the banner, then for each file its status line on
// standard error and its report on standard output.
#include <memory>
#include <string>

#include "app/hints.h"
#include "app/modes.h"
#include "platform/system_error.h"
#include "report/report.h"
#include "sjis/literal.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

// One line naming the program and its version (the project's, from CMake).
constexpr const auto& kBanner = "qmview " QMVIEW_VERSION " - ユニットデータビューア\n"_sj;

class ReportHandler : public FileHandler {
 public:
  ReportHandler(const CommandLine& command, RunOutput& io) : command_(command), io_(io) {}

  // Loads, reports and releases one file; false when it could not be loaded.
  bool handle(const std::string& name) override {
    // Options are read up to the first file name; after it, one that
    // looks like an option was most likely meant as one.
    bool misplaced_option =
        files_++ > 0 && !command_.options_ended_by_dashes && looks_like_option(name);
    // Each file is loaded into the record of the one before, whose strings'
    // buffers then serve again.
    LoadResult loaded = load_unit(name, std::move(record_), &io_.memory);
    if (!loaded.unit) {
      write_status("読み込みエラー"_sj, name);
      if (io_.hints) hint_not_loaded(io_.err, NotLoaded{name, misplaced_option, reason(loaded)});
      return false;
    }
    if (!command_.quiet) {
      write_status("表示データ"_sj, name);
      if (io_.hints) hint_loaded(io_.err, name);
    }
    print_report(*loaded.unit, command_.report, io_.out, io_.memory);
    record_ = std::move(loaded.unit);
    return true;
  }

 private:
  // The name goes as a name (Sink::write_name), in one piece with its line.
  void write_status(std::string_view label, const std::string& name) {
    io_.out.flush();
    io_.err.write(label);
    io_.err.write(" -> \"");
    io_.err.write_name(name);
    io_.err.write("\"\n");
    io_.err.flush();
  }

  // The system's words for why the file gave no record; none when memory
  // ran out, which the run tells itself.
  static std::string reason(const LoadResult& loaded) {
    return loaded.system_error != 0 ? system_error_text(loaded.system_error) : std::string();
  }

  const CommandLine& command_;
  RunOutput& io_;
  std::unique_ptr<UnitRecord> record_;  // the last file's, to load the next into
  std::size_t files_ = 0;               // handled so far
};

}  // namespace

int run_report(const CommandLine& command, RunOutput& io) {
  if (!command.quiet) write_err(io, kBanner);
  if (io.hints && command.file_names.empty()) hint_no_file(io.err);
  ReportHandler handler(command, io);
  return handle_files(command.file_names, handler, io);
}

}  // namespace qm
