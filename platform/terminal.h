// What the program can learn about where its text goes.
#pragma once

namespace qm {

enum class StandardStream { kOutput, kError };

// Whether the stream is a terminal (on Windows, a console), as opposed to
// a pipe, a file or a device.
bool is_terminal(StandardStream stream);

// Whether the user's locale writes UTF-8: on POSIX the character set of
// the locale the environment names for LC_CTYPE (setlocale(LC_CTYPE, "")
// and nl_langinfo(CODESET)), which decides the encoding of every stream.
// The program's own locale is left as it was. On Windows false:
// the console shows the code page the run sets (platform/console.h).
bool locale_is_utf8();

// Whether a terminal is taken to draw the East Asian ambiguous characters
// (○ × ※, Greek, box drawing) one column wide unless the user says
// otherwise: the common terminals of POSIX systems do. A Windows console
// draws them as its font and code page have it, so there they are left as
// converted.
bool terminals_draw_ambiguous_narrow();

// The width of the terminal's window in columns, or 0 when the stream is
// no terminal or the system does not tell.
int terminal_columns(StandardStream stream);

}  // namespace qm
