#include "app/run.h"

#include <memory>
#include <new>
#include <string>

#include "app/check_run.h"
#include "app/json_run.h"
#include "app/options.h"
#include "app/usage.h"
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/output.h"
#include "report/report.h"
#include "sjis/literal.h"
#include "sjis/out_of_memory.h"
#include "sjis/utf8_sink.h"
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

// The banner, then each file in turn.
int view_files(const CommandLine& command) {
  write_err(kBanner);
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

// Help, the version and a usage error take the place of the run: no
// banner, nothing read, standard output holds only the text asked for.
int carry_out(const CommandLine& command) {
  switch (command.request) {
    case Request::kHelp:
      out().write(help_text());
      out().flush();
      return 0;
    case Request::kVersion:
      out().write(version_line());
      out().flush();
      return 0;
    case Request::kUsageError:
      report_usage_error(command.usage_error);
      return 2;
    case Request::kRun:
      break;
  }
  switch (command.mode) {
    case Mode::kCheck: return check_files(command.file_names);
    case Mode::kJson: return json_files(command.file_names);
    case Mode::kView: break;
  }
  return view_files(command);
}

// The run proper: options first, then what they ask for.
int run_command_line(const std::vector<std::string>& args) {
  // Reading the options writes nothing, so they come before the banner,
  // which must already be in the encoding that they choose.
  CommandLine command = parse_command_line(args);
  // Lives longest, so that all is written when the console gets back its
  // code page.
  ConsoleSetup console(command.encoding == Encoding::kShiftJis
                           ? ConsoleText::cp932
                           : ConsoleText::utf8);
  if (command.encoding == Encoding::kShiftJis) return carry_out(command);
  Utf8Sink out_sink(out());
  Utf8Sink err_sink(err());
  if (!out_sink.available()) {
    report_usage_error(
        "cannot write UTF-8: this system has no converter for code page 932");
    return 2;
  }
  // JSON is UTF-8 as it is made; only its messages are converted.
  Sink& out_target = command.mode == Mode::kJson ? out() : out_sink;
  ScopedOutput scope(out_target, err_sink);
  int status = carry_out(command);
  out_sink.finish();
  err_sink.finish();
  return status;
}

}  // namespace

int run_arguments(const std::vector<std::string>& args) {
  const int reports_before = out_of_memory_reports();
  int status;
  try {
    status = run_command_line(args);
  } catch (const std::bad_alloc&) {
    // Memory ran out where no file was being handled, as while the
    // options were read: nothing more can be done.
    report_out_of_memory();
    return 1;
  }
  // Memory that ran out anywhere, even where the run could go on with
  // less (a field, a row, the rest of a report, a file), is a failure too.
  if (status == 0 && out_of_memory_reports() != reports_before) status = 1;
  return status;
}

int run(int argc, char** argv) {
  std::vector<std::string> args;
  try {
    // Split, and with wildcards expanded, on every system.
    args = program_arguments(argc, argv);
  } catch (const std::bad_alloc&) {
    report_out_of_memory();
    return 1;
  }
  if (!args.empty()) args.erase(args.begin());
  return run_arguments(args);
}

}  // namespace qm
