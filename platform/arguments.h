// The arguments as the run sees them, the program name first: split, and
// with wildcards expanded, on every system. On POSIX the shell has done
// both, and they are argv as given. On Windows they are cut from the
// command line that the system hands over and their wildcards expanded as
// the DOS-class start-up did it (platform/wildcards.h), each name in code
// page 932, byte for byte as the program's own text.
#pragma once

#include <string>
#include <vector>

namespace qm {

std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace qm
