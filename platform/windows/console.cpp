#include "platform/console.h"

#include <windows.h>
#include <atomic>

#include "platform/standard_streams.h"

namespace qm {
namespace {

constexpr UINT kShiftJis = 932;

// The code page to put back if Ctrl+C ends the program first; 0 for none.
std::atomic<UINT> code_page_on_break{0};

// Runs on a thread of its own while the program may be writing, so it only
// puts the code page back and leaves the end to the system's handler.
BOOL WINAPI put_back_on_break(DWORD) {
  UINT saved = code_page_on_break.exchange(0);
  if (saved != 0) SetConsoleOutputCP(saved);
  return FALSE;
}

bool is_console(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

ConsoleSetup::ConsoleSetup(ConsoleText text) {
  if (!is_console(STD_OUTPUT_HANDLE) && !is_console(STD_ERROR_HANDLE)) return;
  UINT wanted = text == ConsoleText::utf8 ? CP_UTF8 : kShiftJis;
  UINT current = GetConsoleOutputCP();
  if (current == 0 || current == wanted) return;
  if (!SetConsoleOutputCP(wanted)) return;
  saved_code_page_ = current;
  code_page_on_break = current;
  SetConsoleCtrlHandler(put_back_on_break, TRUE);
}

ConsoleSetup::~ConsoleSetup() {
  if (saved_code_page_ == 0) return;
  // What is still buffered was written for the code page in force.
  standard_output_sink().flush();
  standard_error_sink().flush();
  SetConsoleCtrlHandler(put_back_on_break, FALSE);
  code_page_on_break = 0;
  SetConsoleOutputCP(saved_code_page_);
}

}  // namespace qm
