/*
 * Holds the table that ties each output mode to its option, help text and run function, and the
 * loop that those functions can share. The option reader walks the table to find a mode by name. A
 * run function then passes its FileHandler to handle_files, which calls it once per name and folds
 * the results into one exit status.
 */
#include "app/modes.h"

#include <array>
#include <new>

#include "sjis/messages.h"

namespace qm {
namespace {

bool always(const CommandLine&) { return true; }

// The report stays first, since output_mode falls back on entry 0. The size must equal the number
// of entries: a larger one still compiles and adds blank entries whose run is null.
constexpr std::array<OutputMode, 6> kModes = {{
    {.mode = Mode::kView, .run = run_report},
    {.mode = Mode::kCheck,
     .option = "check",
     .help = N_("check each FILE against the layout instead:\n"
                "FILE:LINE:FIELD: error: or warning: message\n"
                "for each finding"),
     .run = run_check},
    {.mode = Mode::kJson,
     .option = "json",
     .help = N_("each FILE as one line of JSON (UTF-8) instead"),
     .writes_own_encoding = always,
     .run = run_json},
    {.mode = Mode::kSummary,
     .option = "summary",
     .help = N_("one line per unit that loaded instead, and the count;\n"
                "FORM csv: the same as CSV, in UTF-8 with a byte-order\n"
                "mark unless --encoding=sjis is given"),
     .value_name = "FORM",
     .take_value = take_summary_form,
     .writes_own_encoding = summary_writes_utf8,
     .run = run_summary},
    {.mode = Mode::kWrite,
     .option = "write",
     .help = N_("write the one FILE to OUT in the game's own\n"
                "format (Shift-JIS, CR LF) instead"),
     .value_name = "OUT",
     .take_value = take_write_target,
     .needs_converter = write_needs_converter,
     .value_required = true,
     .run = run_write},
    {.mode = Mode::kDiff,
     .option = "diff",
     .help = N_("compare the two FILEs instead: a line a member\n"
                "that differs, then the figures that change (one\n"
                "JSON object with --json); exit status 1 if any"),
     .writes_own_encoding = diff_writes_json,
     .run = run_diff},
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
      // A false return means the handler has already written what it had to; only an exception
      // brings the report and ran_out_of_memory below. With three names where the second throws,
      // the third is still handled and the result is 1.
      if (!handler.handle(name)) all_handled = false;
    } catch (const std::bad_alloc&) {
      io.memory.report();
      all_handled = false;
      // A second bad_alloc here must not escape, or the remaining names would be skipped along
      // with the flush.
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
