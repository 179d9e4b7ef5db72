// How each of standard output and standard error is written.
//
// The locale decides, as for every POSIX text tool, whether the stream is
// a terminal, a pipe or a file:
//  - The encoding is the one --encoding (or --utf8) gives, else the one
//    QMVIEW_ENCODING gives, the user's own default, else auto. Auto is
//    UTF-8 where the locale's character set is UTF-8 and Shift-JIS in any
//    other locale (C and POSIX among them), where every stream keeps the
//    bytes it always had. (On Windows the locale is never UTF-8 to the
//    program: auto is Shift-JIS, and the console is set to show it.)
//  - UTF-8 fills the columns of East Asian ambiguous characters, taking
//    them as narrow (Utf8Sink), as pagers, editors and most terminals draw
//    them, so columns hold wherever the text goes; not on a Windows
//    console, which draws them as its font has it. --ambiguous or
//    QMVIEW_AMBIGUOUS says wide for a terminal that draws them so, which
//    leaves the text as converted.
//  - A terminal decides only what is safe to show: Shift-JIS to a terminal
//    has its control characters replaced (TerminalSafeSink), and at a
//    terminal whose locale is UTF-8 the byte pairs that it would read as C1
//    controls broken; UTF-8 output always has its controls replaced.
#pragma once

#include <optional>
#include <string>

#include "app/options.h"
#include "sjis/utf8_sink.h"

namespace qm {

// The user's defaults, from the environment; nothing where a variable is
// not set or is empty.
struct UserDefaults {
  std::optional<std::string> encoding;   // QMVIEW_ENCODING
  std::optional<std::string> ambiguous;  // QMVIEW_AMBIGUOUS
};

// The process's own environment.
UserDefaults user_defaults_from_environment();

// Who chose the encoding.
enum class ChosenBy { kDefault, kVariable, kCommandLine };

struct TextChoice {
  Encoding encoding = Encoding::kAuto;
  Ambiguous ambiguous = Ambiguous::kAuto;
  ChosenBy encoding_chosen_by = ChosenBy::kDefault;
};

// The command line's choice, else the user's default. Gives the message
// of a usage error when a default the command line needs is no known
// value, else the empty string.
std::string choose_text(const CommandLine& command, const UserDefaults& defaults,
                        TextChoice& choice);

struct StreamPlace {
  bool terminal = false;
  bool locale_utf8 = false;
  // A terminal here draws ambiguous characters narrow unless told
  // (platform/terminal.h); false only for a Windows console.
  bool ambiguous_narrow = true;
};

struct StreamText {
  bool utf8 = false;
  ColumnFill fill = ColumnFill::kNone;  // for UTF-8
  bool terminal_safe = false;           // for Shift-JIS
  bool breaks_c1_pairs = false;         // for Shift-JIS to a UTF-8 terminal
};

StreamText stream_text(const TextChoice& choice, const StreamPlace& place);

// The encoding a stream is written in and what decided it, for --help at
// a terminal: "UTF-8 (the locale's character set)", "Shift-JIS
// (QMVIEW_ENCODING)".
std::string encoding_in_force(const TextChoice& choice, const StreamText& text);

}  // namespace qm
