// Readies the terminal for the program's text for the length of a run.
//
// A Windows console shows the bytes written to it in its output code page,
// whatever they are meant to be. While a ConsoleSetup lives, a console on
// standard output or standard error shows them in the encoding the run
// writes (code page 932 by default, UTF-8 with --utf8); when it ends, and
// when Ctrl+C or Ctrl+Break ends the program, the console gets back the
// code page it had. Output to a file or a pipe is left alone, and on POSIX
// nothing needs doing: the terminal's own encoding is the user's to set.
#pragma once

namespace qm {

enum class ConsoleText { cp932, utf8 };

class ConsoleSetup {
 public:
  explicit ConsoleSetup(ConsoleText text);
  ~ConsoleSetup();  // flushes the standard streams, then puts back
  ConsoleSetup(const ConsoleSetup&) = delete;
  ConsoleSetup& operator=(const ConsoleSetup&) = delete;

 private:
  // 0: nothing to put back. Only Windows has anything to keep here.
  [[maybe_unused]] unsigned saved_code_page_ = 0;
};

}  // namespace qm
