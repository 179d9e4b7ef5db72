// The command line: options first, then the names of unit data files.
//
//   /D /M /G /A /E /W  (or with "-", either case) and a decimal level set
//                      how much of each report section is shown
//   --                 ends the options; every later argument is a name
//
// Option reading ends at the first argument that does not begin with "/"
// or "-", and at an argument such as /home/me/unit.dat that begins with
// "/" and holds another "/": that is a path, not an option. Unknown
// options are passed over without a word.
#pragma once

#include <string>
#include <vector>

#include "report/report_options.h"

namespace qm {

struct CommandLine {
  ReportOptions report;
  std::vector<std::string> file_names;
};

// Reads the arguments that follow the program name.
CommandLine parse_command_line(const std::vector<std::string>& args);

}  // namespace qm
