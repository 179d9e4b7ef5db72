// Unit data files made for tests.
#pragma once

#include <string>
#include <string_view>

namespace qm::test {

// A file of the standard form, 67 lines and 367 fields, in which every
// field tells where it stands: at line L and position P a 16-bit field
// holds L * 100 + P, a 32-bit field L * 1000000 + P and a string field the
// text "L.P" between double quotes. The dropped fifth field of line 59
// holds `dropped`.
std::string numbered_unit_file(std::string_view line_end = "\r\n", std::string_view dropped = "0");

}  // namespace qm::test
