// The command line: options first, then the names of unit data files.
//
//   /D /M /G /A /E /W  (or with "-", either case) and a decimal level set
//                      how much of each report section is shown
//   --utf8, --encoding=utf-8|sjis
//                      the encoding of everything written (Shift-JIS by
//                      default)
//   --check            check each file against the layout instead of
//                      showing it
//   --json             each file as one line of JSON instead of a report
//   --help, --version  a text instead of a run
//   --                 ends the options; every later argument is a name
//
// Option reading ends at the first argument that does not begin with "/"
// or "-", and at an argument such as /home/me/unit.dat that begins with
// "/" and holds another "/": that is a path, not an option. Unknown
// options with one "-" or "/" are passed over without a word; an unknown
// long option is a usage error. A long option may be shortened to any
// beginning of its name (--u, --enc=utf-8), as GNU tools allow.
#pragma once

#include <string>
#include <vector>

#include "report/report_options.h"

namespace qm {

enum class Encoding { kShiftJis, kUtf8 };

// What the command line asks for. Help, the version and a usage error end
// option reading where they stand, so the first of them decides.
enum class Request { kRun, kHelp, kVersion, kUsageError };

// What a run does with each file.
enum class Mode { kView, kCheck, kJson };

struct CommandLine {
  ReportOptions report;
  Encoding encoding = Encoding::kShiftJis;
  Request request = Request::kRun;
  Mode mode = Mode::kView;
  std::string usage_error;  // what was wrong, for kUsageError
  std::vector<std::string> file_names;
};

// Reads the arguments that follow the program name.
CommandLine parse_command_line(const std::vector<std::string>& args);

}  // namespace qm
