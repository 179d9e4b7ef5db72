// --check: each named file against the layout of a unit data file, one
// line "FILE:LINE:FIELD: LEVEL: message" a finding on standard output; a
// file that cannot be opened or read gives one error at 0:0, which stands
// for the whole file. No banner and no status lines, so that the output
// reads like a compiler's. A file fails when it has an error, and with
// --strict when it has a warning too.
#include <string>

#include "app/modes.h"
#include "platform/system_error.h"
#include "report/findings_text.h"
#include "report/summary_filter.h"
#include "unitfile/unit_check.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

class CheckHandler : public FileHandler {
 public:
  CheckHandler(RunOutput& io, const CommandLine& command)
      : io_(io),
        encoding_(command.input_encoding),
        strict_(command.strict),
        filters_(command.filters) {}

  bool handle(const std::string& name) override {
    if (!filters_.empty() && left_out(name)) return true;
    FileCheck check = check_unit_file(name, &io_.memory, encoding_);
    switch (check.failure) {
      case LoadFailure::kNone: break;
      case LoadFailure::kCannotRead:
        write_finding(io_.out, name, cannot_read_finding(system_error_text(check.system_error)));
        return false;
      case LoadFailure::kCannotOpen:
      case LoadFailure::kOutOfMemory:
        write_finding(io_.out, name, cannot_open_finding());
        return false;
    }
    bool passed = true;
    for (const Finding& f : check.findings) {
      write_finding(io_.out, name, f);
      if (f.level == Level::kError || strict_) passed = false;
    }
    return passed;
  }

  void ran_out_of_memory(const std::string& name) override {
    write_finding(io_.out, name, out_of_memory_finding());
  }

 private:
  // A unit that loads and fails --where is not checked; one that does not
  // load is, and its check tells why.
  bool left_out(const std::string& name) {
    const int reports_before = io_.memory.reports();
    LoadResult loaded = load_unit(name, &io_.memory, encoding_);
    if (!loaded.unit || io_.memory.reports() != reports_before) return false;
    const bool passes = unit_passes_filters(filters_, name, *loaded.unit);
    release_unit(std::move(loaded.unit));
    return !passes;
  }

  RunOutput& io_;
  InputEncoding encoding_;
  bool strict_;
  const std::vector<SummaryFilter>& filters_;
};

}  // namespace

int run_check(const CommandLine& command, RunOutput& io) {
  CheckHandler handler(io, command);
  return handle_files(command.file_names, handler, io);
}

}  // namespace qm
