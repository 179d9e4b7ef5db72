// The system's own words for an error code that a system call gave:
// errno on POSIX, GetLastError() on Windows (platform/posix,
// platform/windows). The text is code page 932 (plain ASCII where the
// system words its errors in English), with no line end or final stop,
// ready to follow "qmview: write error: ".
#pragma once

#include <string>

namespace qm {

std::string system_error_text(int code);

// Whether the code says that the reader of a pipe has gone, after which
// nothing written can reach anyone: EPIPE, or ERROR_BROKEN_PIPE and
// ERROR_NO_DATA on Windows.
bool is_broken_pipe(int code);

}  // namespace qm
