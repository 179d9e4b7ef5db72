// The default mode: the banner, then for each file its status line on
// standard error and its report on standard output.
#include <memory>
#include <string>

#include "app/file_status.h"
#include "app/modes.h"
#include "report/report.h"

namespace qm {
namespace {

class ReportHandler : public FileHandler {
 public:
  ReportHandler(const CommandLine& command, RunOutput& io)
      : command_(command), io_(io), status_(command, io) {}

  // Loads, reports and releases one file; false when it could not be loaded.
  bool handle(const std::string& name) override {
    // Each file is loaded into the record of the one before, whose strings'
    // buffers then serve again.
    bool left_out = false;
    const int reports_before = io_.memory.reports();
    LoadResult loaded = status_.load(name, std::move(record_), &left_out);
    if (!loaded.unit) return false;
    // Memory that ran out while the file was read left a field unread,
    // and every figure after it could be wrong: the unit is not shown.
    const bool whole = io_.memory.reports() == reports_before;
    if (left_out || !whole) {
      record_ = std::move(loaded.unit);
      return whole;
    }
    print_report(*loaded.unit, command_.report, io_.out, io_.memory);
    record_ = std::move(loaded.unit);
    return true;
  }

 private:
  const CommandLine& command_;
  RunOutput& io_;
  FileStatus status_;
  std::unique_ptr<UnitRecord> record_;  // the last file's, to load the next into
};

}  // namespace

int run_report(const CommandLine& command, RunOutput& io) {
  write_banner(command, io);
  ReportHandler handler(command, io);
  return handle_files(command.file_names, handler, io);
}

}  // namespace qm
