// The text of --check: one line "FILE:LINE:FIELD: LEVEL: message" a
// finding, LEVEL "error" or "warning", as a compiler writes its
// diagnostics, so that editors can jump to it. The file name is written
// as a name (Sink::write_name) in its escaped form (sjis/escaped_name.h):
// where it holds a control or a byte that is no character, with C-style
// escapes, so that no name can start a line of its own or reach a
// terminal as a command. The command line and the web page write
// findings through these alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sink.h"
#include "unitfile/unit_check.h"

namespace qm {

void write_finding(Sink& out, std::string_view file_name, const Finding& finding);

// Every finding of a file, in order.
void write_findings(Sink& out, std::string_view file_name, const std::vector<Finding>& findings);

// The findings at 0:0, the whole file, for a file that gives the viewer
// nothing to show: one that cannot be opened (missing, a directory, not
// readable), one whose read failed (reason: the system's words), and one
// that memory ran out for.
Finding cannot_open_finding();
Finding cannot_read_finding(std::string_view reason);
Finding out_of_memory_finding();

}  // namespace qm
