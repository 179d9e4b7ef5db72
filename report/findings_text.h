// The text of --check: one line "FILE:LINE:FIELD: LEVEL: message" a
// finding, LEVEL "error" or "warning", as a compiler writes its
// diagnostics, so that editors can jump to it. The file name is written
// as its bytes, or where it holds a control or a byte that is no
// character, with C-style escapes (sjis/escaped_name.h): no name can start
// a line of its own or reach a terminal as a command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "unitfile/unit_check.h"

namespace qm {

void append_finding(std::string& text, std::string_view file_name, int line, int field, Level level,
                    std::string_view message);

// Every finding of a file, in order.
std::string findings_text(std::string_view file_name, const std::vector<Finding>& findings);

}  // namespace qm
