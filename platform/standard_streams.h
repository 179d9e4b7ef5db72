// The sinks of the process's own standard output and standard error.
// Each platform gives its own (platform/posix, platform/windows).
#pragma once

#include "platform/sink.h"

namespace qm {

Sink& standard_output_sink();
Sink& standard_error_sink();

}  // namespace qm
