// One short line for a person at a terminal, after the status line it
// belongs to: why a file could not be loaded, that a loaded file departs
// from the layout or looks like UTF-8 text, that a file name looks like a
// misplaced option, that no file was named. The run writes them only when
// standard error is a terminal; a pipe or a file gets none, so it keeps
// the bytes it always had. Each line begins "hint: " and is English, as
// the program's other messages; names in it are written as names
// (Sink::write_name). A hint for which memory runs out is left out.
#pragma once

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

// Looks at the named file again, which has just loaded: a file the viewer
// reads with layout problems, or one that looks like UTF-8 text.
// encoding is the one the file was read in (--input-encoding).
void hint_loaded(Sink& err, std::string_view name, InputEncoding encoding);

// What comes before the first file: a hint for -h and -V (help is
// --help), for a level letter whose number came apart from it ("/W 2"),
// and, when none of those was given, for a command line with no file.
void hint_command_line(Sink& err, const CommandLine& command);

// Whether bytes that begin a file look like UTF-8 text rather than
// Shift-JIS: a byte order mark, or characters beyond ASCII that are all
// well-formed UTF-8 (a character cut off at the end of the bytes aside).
bool looks_like_utf8_text(std::string_view start);

}  // namespace qm
