// The texts of --help and --version and the message of a usage error.
// Their words are in the user's language (sjis/messages.h), else plain
// ASCII; the names of options, keys and examples are never translated.
// The help lists the options of the tables: the sections
// (report/sections.h), the long options (app/options.h) and the output
// modes (app/modes.h).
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
