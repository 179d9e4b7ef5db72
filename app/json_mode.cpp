// --json: each named file as one line of JSON on standard output
// (report/unit_json.h), in UTF-8 whatever the encoding in force: JSON text
// is UTF-8. No banner and no status lines. A file fails when it does not
// load, or when memory ran out anywhere while it was handled: it is then
// {"file":...,"error":"out of memory"}, never an object with values.
// Where the system cannot convert code page 932 the run is a usage error
// (app/run.cpp).
#include <memory>
#include <string>

#include "app/modes.h"
#include "platform/system_error.h"
#include "report/figures.h"
#include "report/summary_filter.h"
#include "report/unit_json.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

class JsonHandler : public FileHandler {
 public:
  JsonHandler(RunOutput& io, const CommandLine& command)
      : io_(io), encoding_(command.input_encoding), filters_(command.filters) {}

  bool handle(const std::string& name) override {
    const int reports_before = io_.memory.reports();
    InputReading reading;
    LoadResult loaded = load_unit(name, &io_.memory, encoding_, &reading);
    if (loaded.failure == LoadFailure::kCannotRead) {
      io_.out.write(unit_error_json(
          json_, name, "cannot be read (" + system_error_text(loaded.system_error) + ")"));
      return false;
    }
    if (loaded.failure == LoadFailure::kOutOfMemory) {
      // The loader tells no one; here it is told as the driver tells it.
      io_.memory.report();
      ran_out_of_memory(name);
      return false;
    }
    if (!loaded.unit) {
      io_.out.write(unit_error_json(json_, name, kCannotLoadError));
      return false;
    }
    if (!unit_passes_filters(filters_, name, *loaded.unit)) {
      // Left out by --where, unless memory ran out on the way: then the
      // unit's values, and what --where made of them, are not known.
      release_unit(std::move(loaded.unit));
      if (io_.memory.reports() == reports_before) return true;
      ran_out_of_memory(name);
      return false;
    }
    std::string line =
        unit_json(json_, name, *loaded.unit, compute_figures(*loaded.unit), reading.replaced);
    release_unit(std::move(loaded.unit));
    // Where memory ran out on the way (a field left unread, a figure not
    // worked out), the line would pass wrong values for the file's: the
    // unit is given as an error, with no values at all.
    if (io_.memory.reports() != reports_before) {
      ran_out_of_memory(name);
      return false;
    }
    io_.out.write(line);
    return true;
  }

  void ran_out_of_memory(const std::string& name) override {
    io_.out.write(unit_error_json(json_, name, "out of memory"));
  }

 private:
  RunOutput& io_;
  InputEncoding encoding_;
  const std::vector<SummaryFilter>& filters_;
  JsonWriter json_;
};

}  // namespace

int run_json(const CommandLine& command, RunOutput& io) {
  JsonHandler handler(io, command);
  return handle_files(command.file_names, handler, io);
}

}  // namespace qm
