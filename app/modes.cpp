#include "app/modes.h"

#include <array>
#include <new>

namespace qm {
namespace {

constexpr std::array<OutputMode, 3> kModes = {{
    {Mode::kView, "", "", false, run_report},
    {Mode::kCheck, "check",
     "check each FILE against the layout instead:\n"
     "FILE:LINE:FIELD: message for each finding",
     false, run_check},
    {Mode::kJson, "json", "each FILE as one line of JSON (UTF-8) instead", true, run_json},
}};

}  // namespace

std::span<const OutputMode> output_modes() { return kModes; }

int handle_files(const std::vector<std::string>& names, FileHandler& handler, RunOutput& io) {
  bool all_handled = true;
  for (const std::string& name : names) {
    // Once a write to standard output has failed, what comes after could
    // not reach the reader (a closed pipe) or would only make a file that
    // looks whole: the run stops here, as cat does.
    if (io.out.write_error() != 0) break;
    try {
      if (!handler.handle(name)) all_handled = false;
    } catch (const std::bad_alloc&) {
      io.memory.report();
      all_handled = false;
      try {
        handler.ran_out_of_memory(name);
      } catch (const std::bad_alloc&) {
        // Not even that fits; the message stands for it.
      }
    }
  }
  io.out.flush();
  return all_handled ? 0 : 1;
}

const OutputMode& output_mode(Mode mode) {
  for (const OutputMode& m : kModes) {
    if (m.mode == mode) return m;
  }
  return kModes[0];
}

}  // namespace qm
