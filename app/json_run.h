// --json: each named file as one line of JSON on standard output.
#pragma once

#include <string>
#include <vector>

namespace qm {

// One line for each file (report/unit_json.h), in UTF-8 whatever the
// encoding in force: JSON text is UTF-8. Writes no banner and no status
// lines. Gives 0 when every file loaded, 1 when any did not, and 2 when
// the system cannot convert code page 932 (nothing is written then but
// the message).
int json_files(const std::vector<std::string>& names);

}  // namespace qm
