// The texts of --help and --version and the message of a usage error.
// They are plain ASCII, so they read the same in Shift-JIS and in UTF-8,
// whatever the terminal. The help lists the options of the tables: the
// sections (report/sections.h), the long options (app/options.h) and the
// output modes (app/modes.h).
#pragma once

#include <string>
#include <string_view>

#include "app/run_output.h"

namespace qm {

// here: the line that tells the encoding standard output is written in,
// for help asked at a terminal; empty for none.
std::string help_text(std::string_view here = {});
std::string_view version_line();

// "qmview: <what>" and a hint to --help, on standard error.
void report_usage_error(RunOutput& io, std::string_view what);

}  // namespace qm
