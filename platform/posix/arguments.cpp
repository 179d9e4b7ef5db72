/*
 * Copies argv into owned strings, stopping at argc, before the terminating null pointer.
 */
#include "platform/arguments.h"

namespace qm {

std::vector<std::string> program_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace qm
