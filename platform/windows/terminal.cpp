/*
 * Asks the Win32 console about a standard stream; since those queries fail on a redirected handle,
 * is_terminal then gives false and terminal_columns 0.
 */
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

int terminal_columns(StandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  HANDLE handle =
      GetStdHandle(stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (GetConsoleScreenBufferInfo(handle, &info) == 0) return 0;
  // Both edges are inclusive, so 0 to 79 gives 80.
  return info.srWindow.Right - info.srWindow.Left + 1;
}

}  // namespace qm
