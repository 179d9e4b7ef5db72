// One short line for a person at a terminal, after the status line it
// belongs to: why a file could not be loaded, that a loaded file departs
// from the layout or looks like UTF-8 text, that a file name looks like a
// misplaced option, that no file was named. The run writes them only when
// standard error is a terminal; a pipe or a file gets none, so it keeps
// the bytes it always had. Each line begins "hint: " and is English, as
// the program's other messages; names in it are written as names
// (Sink::write_name). A hint for which memory runs out is left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/options.h"
#include "platform/sink.h"
#include "unitfile/input_text.h"

namespace qm {

struct NotLoaded {
  std::string_view name;
  // The name came after the first file name, where options are no longer
  // read, and looks like one.
  bool misplaced_option = false;
  std::string reason;  // the system's words, or empty
};

void hint_not_loaded(Sink& err, const NotLoaded& file);

// What the loader found of a file that has just loaded, from its own
// reading (so that the hint and --check cannot disagree): UTF-8 text read
// as such, characters that became 〓, Shift-JIS that is well-formed UTF-8
// too, a UTF-8 file that --input-encoding=sjis reads as Shift-JIS, and
// the number of layout errors the check of the same bytes found.
struct LoadedFile {
  std::string_view name;
  InputEncoding encoding = InputEncoding::kAuto;  // --input-encoding
  InputReading reading;
  bool auto_reads_utf8 = false;  // kAuto would have read it as UTF-8
  std::size_t layout_errors = 0;
};

void hint_loaded(Sink& err, const LoadedFile& file);

// What comes before the first file: a hint for -h and -V (help is
// --help), for a level letter whose number came apart from it ("/W 2"),
// and, when none of those was given, for a command line with no file.
void hint_command_line(Sink& err, const CommandLine& command);

}  // namespace qm
