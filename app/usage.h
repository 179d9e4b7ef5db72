// The texts of --help and --version and the message of a usage error.
// They are plain ASCII, so they read the same in Shift-JIS and in UTF-8,
// whatever the terminal.
#pragma once

#include <string_view>

namespace qm {

std::string_view help_text();
std::string_view version_line();

// "qmview: <what>" and a hint to --help, on standard error.
void report_usage_error(std::string_view what);

}  // namespace qm
