// The default mode: the banner, then for each file its status line on
// standard error and its report on standard output.
#include <memory>
#include <string>

#include "app/modes.h"
#include "report/report.h"
#include "sjis/literal.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

// One line naming the program and its version (the project's, from CMake).
constexpr const auto& kBanner = "qmview " QMVIEW_VERSION " - ユニットデータビューア\n"_sj;

class ReportHandler : public FileHandler {
 public:
  ReportHandler(const ReportOptions& options, RunOutput& io) : options_(options), io_(io) {}

  // Loads, reports and releases one file; false when it could not be loaded.
  bool handle(const std::string& name) override {
    // Each file is loaded into the record of the one before, whose strings'
    // buffers then serve again.
    LoadResult loaded = load_unit(name, std::move(record_), &io_.memory);
    if (!loaded.unit) {
      write_status("読み込みエラー"_sj, name);
      return false;
    }
    write_status("表示データ"_sj, name);
    print_report(*loaded.unit, options_, io_.out, io_.memory);
    record_ = std::move(loaded.unit);
    return true;
  }

 private:
  void write_status(std::string_view label, const std::string& name) {
    std::string line(label);
    line += " -> \"";
    line += name;
    line += "\"\n";
    write_err(io_, line);
  }

  const ReportOptions& options_;
  RunOutput& io_;
  std::unique_ptr<UnitRecord> record_;  // the last file's, to load the next into
};

}  // namespace

int run_report(const CommandLine& command, RunOutput& io) {
  write_err(io, kBanner);
  ReportHandler handler(command.report, io);
  return handle_files(command.file_names, handler, io);
}

}  // namespace qm
