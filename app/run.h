// The run: the options, then each named unit file in turn, handled by the
// output mode the options choose (app/modes.h).
#pragma once

#include <string>
#include <vector>

#include "platform/sink.h"

namespace qm {

// Runs on the process's arguments (the program name first), writing to its
// standard output and standard error.
int run(int argc, char** argv);

// Runs on the arguments that follow the program name, writing to out and
// err. Gives the exit status: 0 when every file loaded (or for --help and
// --version), 1 when any could not be (the run goes on with the others
// all the same) or memory ran out anywhere, 2 for a usage error of a long
// option.
int run_arguments(const std::vector<std::string>& args, Sink& out, Sink& err);

}  // namespace qm
