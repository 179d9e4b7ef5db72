// The run: the banner, the options, then each named unit file in turn.
#pragma once

#include <string>
#include <vector>

namespace qm {

// Runs on the process's arguments (the program name first).
int run(int argc, char** argv);

// Runs on the arguments that follow the program name. Gives the exit
// status: 0 when every file loaded (or for --help and --version), 1 when
// any could not be (the run goes on with the others all the same) or
// memory ran out anywhere, 2 for a usage error of a long option.
int run_arguments(const std::vector<std::string>& args);

}  // namespace qm
