// The run: banner, options, then each named unit file in turn.
#pragma once

namespace qm {

// Returns the process's exit status.
int run(int argc, char** argv);

}  // namespace qm
