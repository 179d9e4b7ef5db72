#include "app/run.h"

#include <memory>
#include <new>
#include <string>

#include "app/options.h"
#include "platform/out_of_memory.h"
#include "platform/output.h"
#include "report/report.h"
#include "sjis/literal.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

// One line naming the program and its version (the project's, from CMake).
constexpr const auto& kBanner =
    "qmview " QMVIEW_VERSION " - ユニットデータビューア\n"_sj;

void write_status(std::string_view label, const std::string& name) {
  std::string line(label);
  line += " -> \"";
  line += name;
  line += "\"\n";
  write_err(line);
}

// Loads, reports and releases one file; false when it could not be loaded.
bool view_file(const std::string& name, const ReportOptions& options) {
  std::unique_ptr<UnitRecord> unit = load_unit(name);
  if (!unit) {
    write_status("読み込みエラー"_sj, name);
    return false;
  }
  write_status("表示データ"_sj, name);
  print_report(*unit, options);
  release_unit(std::move(unit));
  return true;
}

}  // namespace

int run_arguments(const std::vector<std::string>& args) {
  write_err(kBanner);
  CommandLine command = parse_command_line(args);
  bool all_loaded = true;
  for (const std::string& name : command.file_names) {
    try {
      if (!view_file(name, command.report)) all_loaded = false;
    } catch (const std::bad_alloc&) {
      // Whatever ran out of memory gave up on this file; the next one may
      // still fit.
      report_out_of_memory();
    }
  }
  out().flush();
  return all_loaded ? 0 : 1;
}

int run(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run_arguments(args);
}

}  // namespace qm
