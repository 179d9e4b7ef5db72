// A name (a file name, an option the user typed) made safe to write on one
// line in any output, the way compilers write odd file names: as C-style
// escapes.
//
// A name the system gave as UTF-8 (sjis/utf8_text.h: file_name_is_utf8)
// is taken as UTF-8: its characters stay as they are but the controls, C0,
// DEL and C1, whose bytes become escapes. Any other name is taken as code
// page 932 bytes: printable ASCII, half-width katakana and well-formed
// double-byte characters stay as they are; a control character and a byte
// that is no character of the code page (a lead byte without a
// well-formed second byte, 0x80, 0xA0, 0xFD-0xFF) become escapes. An
// escape is the C one (\n, \r, \t, \a, \b, \f, \v) or \xHH (ESC is \x1b). So a newline in a name
// can never start a new line of output, and no byte of it can drive a terminal.
//
// A name with nothing to escape is written as it is, so ordinary names,
// Windows paths with their backslashes among them, keep their bytes. Once
// anything is escaped, each backslash of the name is written as \\ too, so
// that the escaped form reads back to exactly one name.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Whether the name is written other than as its bytes.
bool name_needs_escapes(std::string_view name);

void append_escaped_name(std::string& text, std::string_view name);
std::string escaped_name(std::string_view name);

}  // namespace qm
