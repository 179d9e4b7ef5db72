/*
 * Turns each named file into a JSON line on standard output, using one JsonWriter for the whole
 * run. json_files tests that writer before it opens a file, then json_file loads, writes and
 * releases one unit at a time; a failure costs that file its values and the run its 0 status, but
 * the loop goes on.
 */
#include "app/json_run.h"

#include <memory>
#include <new>

#include "app/usage.h"
#include "platform/output.h"
#include "report/unit_json.h"
#include "sjis/out_of_memory.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

// False when the file did not load.
bool json_file(JsonWriter& json, const std::string& name) {
  std::unique_ptr<UnitRecord> unit = load_unit(name);
  if (!unit) {
    out().write(unit_error_json(
        json, name, "cannot be loaded (missing, a directory, not readable, or out of memory)"));
    return false;
  }
  out().write(unit_json(json, name, *unit));
  // Given up only now, because unit_json reads through this pointer.
  release_unit(std::move(unit));
  return true;
}

}  // namespace

int json_files(const std::vector<std::string>& names) {
  JsonWriter json;
  if (!json.available()) {
    report_usage_error("cannot write JSON: this system has no converter for code page 932");
    return 2;
  }
  bool all_loaded = true;
  for (const std::string& name : names) {
    try {
      if (!json_file(json, name)) all_loaded = false;
    } catch (const std::bad_alloc&) {
      report_out_of_memory();
      all_loaded = false;
      // Building the error line can throw too, which would otherwise end the loop.
      try {
        out().write(unit_error_json(json, name, "out of memory"));
      } catch (const std::bad_alloc&) {
        // Not even the short line fits; the message above stands for it.
      }
    }
  }
  out().flush();
  return all_loaded ? 0 : 1;
}

}  // namespace qm
