// Starts qmview.exe with a command line given exactly, for the tests under
// Wine. A command line typed at a Windows prompt reaches the program as
// typed, quotes and all; `wine qmview.exe ARGS` cannot say that, since
// Wine builds the line from ARGS and escapes every double quote in them.
// So the tests put the line in the environment:
//
//   QMVIEW_COMMAND_LINE='qmview "*.dat" u?.dat' wine launch.exe
//
// and this runs the qmview.exe beside it with that line and the same
// standard handles, and exits with its exit status (125 if it could not
// be started).
//
// With --code-pages FILE it also writes to FILE the console's output code
// page before and after the run ("437 437"), so that a test run on a
// terminal can see that qmview put back the code page it changed.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::wstring own_directory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L".\\";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const wchar_t* code_page_file = nullptr;
  if (argc == 3 && std::wcscmp(argv[1], L"--code-pages") == 0) {
    code_page_file = argv[2];
  } else if (argc != 1) {
    std::fputs("usage: launch.exe [--code-pages FILE]\n", stderr);
    return 125;
  }
  const wchar_t* given = _wgetenv(L"QMVIEW_COMMAND_LINE");
  if (given == nullptr) {
    std::fputs("launch: QMVIEW_COMMAND_LINE is not set\n", stderr);
    return 125;
  }
  std::wstring program = own_directory() + L"qmview.exe";
  std::wstring line = given;

  UINT code_page_before = GetConsoleOutputCP();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "launch: cannot start qmview.exe (error %lu)\n", GetLastError());
    return 125;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 125;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  if (code_page_file != nullptr) {
    FILE* f = _wfopen(code_page_file, L"w");
    if (f == nullptr) return 125;
    std::fprintf(f, "%u %u\n", code_page_before, GetConsoleOutputCP());
    std::fclose(f);
  }
  return static_cast<int>(status);
}
