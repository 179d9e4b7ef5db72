// The sinks of the process's own standard output and standard error.
// Each platform gives its own (platform/posix, platform/windows).
#pragma once

#include "platform/sink.h"

namespace qm {

Sink& standard_output_sink();
Sink& standard_error_sink();

// Ends standard output after the last write of the process: flushes it
// and closes it where the system reports errors only then (a full disk
// on a network file system). Gives the system's code for an error the
// close itself reported, or 0; an error of an earlier write stays the
// sink's write_error(). Nothing can be written to standard output after.
int close_standard_output();

}  // namespace qm
