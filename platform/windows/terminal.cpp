#include "platform/terminal.h"

#include <windows.h>

namespace qm {

bool is_terminal(StandardStream stream) {
  DWORD mode = 0;
  HANDLE handle =
      GetStdHandle(stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  return GetConsoleMode(handle, &mode) != 0;
}

bool locale_is_utf8() { return false; }

bool terminals_draw_ambiguous_narrow() { return false; }

}  // namespace qm
