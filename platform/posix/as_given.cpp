// What POSIX hands the program as it is needed: the arguments as argv (the
// shell has split them and expanded their wildcards), file names as the
// locale's bytes, the terminal as the user set it up, and the C library's
// words for an error.
#include <cstring>

#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/file_name_text.h"
#include "platform/system_error.h"

namespace qm {

std::vector<std::string> program_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

bool file_names_are_cp932() { return false; }

ConsoleSetup::ConsoleSetup(ConsoleText) {}

ConsoleSetup::~ConsoleSetup() {}

std::string system_error_text(int code) { return std::strerror(code); }

}  // namespace qm
