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
#include "report/unit_json.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

class JsonHandler : public FileHandler {
 public:
  JsonHandler(RunOutput& io, InputEncoding encoding) : io_(io), encoding_(encoding) {}

  bool handle(const std::string& name) override {
    const int reports_before = io_.memory.reports();
    LoadResult loaded = load_unit(name, &io_.memory, encoding_);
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
    std::string line = unit_json(json_, name, *loaded.unit, compute_figures(*loaded.unit));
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
  JsonWriter json_;
};

}  // namespace

int run_json(const CommandLine& command, RunOutput& io) {
  JsonHandler handler(io, command.input_encoding);
  return handle_files(command.file_names, handler, io);
}

}  // namespace qm
