// --check: each named file against the layout of a unit data file.
#pragma once

#include <string>
#include <vector>

namespace qm {

// Writes one line "FILE:LINE:FIELD: message" for each finding, on standard
// output; a file that cannot be opened gives one finding at 0:0, which
// stands for the whole file. The file name is written as its bytes. Gives
// 0 when no file has a finding, 1 otherwise. Writes no banner and no
// status lines, so that the output reads like a compiler's.
int check_files(const std::vector<std::string>& names);

}  // namespace qm
