// The output modes of a run, one entry a mode: what a run does with each
// file it is given. The report is the default; every other mode is chosen
// by a long option, which the option reader and --help take from here.
//
// A mode's entry runs it: it makes its file handler on its own stack,
// writes what comes before the first file (the banner) and hands the
// handler to the one per-file driver, handle_files, which gives it each
// file in turn and deals with memory running out, the same for every mode.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/run_output.h"

namespace qm {

class FileHandler {
 public:
  virtual ~FileHandler() = default;
  // Handles one file; false when it fails (it cannot be loaded, or has a
  // finding), which makes the exit status 1.
  virtual bool handle(const std::string& name) = 0;
  // Memory ran out while name was handled, and has been told: writes what
  // stands in the output for the file, if anything does.
  virtual void ran_out_of_memory(const std::string& /*name*/) {}
};

struct OutputMode {
  Mode mode = Mode::kView;
  // The long option that chooses the mode ("check" for --check) and its
  // line of --help; empty for the report, which no option chooses.
  std::string_view option = {};
  std::string_view help = {};
  // What an optional value of the option stands for in --help ("FORM" for
  // --summary[=FORM]), and what takes it; empty and null for a mode whose
  // option takes no value.
  std::string_view value_name = {};
  bool (*take_value)(CommandLine& command, std::string_view value,
                     std::string_view shown) = nullptr;
  // Whether its output for this command line is in its final encoding as
  // it is made (JSON, CSV): then only the messages on standard error are
  // converted. Null for a mode whose output is Shift-JIS.
  bool (*writes_own_encoding)(const CommandLine& command) = nullptr;
  // What it cannot do for this command line without the system's converter
  // from UTF-8 to code page 932 ("read JSON"), which makes the run a usage
  // error; empty when it needs none. Null for a mode that never needs one.
  // (Writing UTF-8 needs none: the table of every build converts.)
  std::string_view (*needs_converter)(const CommandLine& command) = nullptr;
  // Whether the option needs its value (--write=OUT), which may then also
  // come as the next argument.
  bool value_required = false;
  // Runs the mode over command.file_names; gives the exit status.
  int (*run)(const CommandLine& command, RunOutput& io) = nullptr;
};

// In the order --help lists them.
std::span<const OutputMode> output_modes();

const OutputMode& output_mode(Mode mode);

// The per-file driver: each file in turn to the handler. A file whose
// handling runs out of memory is told of once, counts as failed, and the
// run goes on with the next file, which may still fit. After a write to
// io.out has failed no further file is handled. Gives 0 when every file
// was handled, else 1; flushes io.out at the end.
int handle_files(const std::vector<std::string>& names, FileHandler& handler, RunOutput& io);

// The modes, each in a file of its own.
int run_report(const CommandLine& command, RunOutput& io);
int run_check(const CommandLine& command, RunOutput& io);
int run_json(const CommandLine& command, RunOutput& io);
int run_summary(const CommandLine& command, RunOutput& io);
bool take_summary_form(CommandLine& command, std::string_view value, std::string_view shown);
// --summary=csv is UTF-8 as it is made, unless --encoding=sjis asks for
// Shift-JIS: then it is written like a report, made safe at a terminal.
bool summary_writes_utf8(const CommandLine& command);
std::string_view write_needs_converter(const CommandLine& command);
int run_write(const CommandLine& command, RunOutput& io);
int run_diff(const CommandLine& command, RunOutput& io);
// --diff --json writes JSON, UTF-8 as it is made.
bool diff_writes_json(const CommandLine& command);
// The file that --write writes: any name but an empty one.
bool take_write_target(CommandLine& command, std::string_view value, std::string_view shown);

}  // namespace qm
