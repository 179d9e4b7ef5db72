// The system's own words for an error code that a system call gave:
// errno on POSIX, GetLastError() on Windows (platform/posix,
// platform/windows). The text is code page 932 (plain ASCII where the
// system words its errors in English), with no line end or final stop,
// ready to follow "qmview: write error: ".
#pragma once

#include <string>

namespace qm {

std::string system_error_text(int code);

}  // namespace qm
