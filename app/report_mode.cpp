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
    LoadResult loaded = load_unit(name, &io_.memory);
    if (!loaded.unit) {
      write_status("読み込みエラー"_sj, name);
      return false;
    }
    write_status("表示データ"_sj, name);
    print_report(*loaded.unit, options_, io_.out, io_.memory);
    release_unit(std::move(loaded.unit));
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
};

}  // namespace

int run_report(const CommandLine& command, RunOutput& io) {
  write_err(io, kBanner);
  ReportHandler handler(command.report, io);
  return handle_files(command.file_names, handler, io);
}

}  // namespace qm
