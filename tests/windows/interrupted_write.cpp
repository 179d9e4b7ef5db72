// A write interrupted as a user interrupts one, for the tests under Wine:
//
//   interrupted_write.exe TARGET
//
// writes a megabyte over TARGET and, half-way, sends the console a Ctrl-C
// and waits for it to end the program. Run at a terminal (Ctrl-C needs a
// console), tests/windows/run.sh then finds TARGET as it was and no
// temporary file beside it. Exit status 3: the Ctrl-C did not end it.
#include <windows.h>

#include <string>

#include "platform/safe_write.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string bytes(1 << 20, 'x');
  qm::safe_write_file(argv[1], bytes, true, [] {
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    Sleep(10000);
  });
  return 3;
}
