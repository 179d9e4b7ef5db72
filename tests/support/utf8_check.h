// Checks on text meant for a UTF-8 terminal.
#pragma once

#include <string_view>

namespace qm::test {

// A control character other than line feed and tab: C0, DEL, or a C1
// control (U+0080-U+009F) in UTF-8.
bool has_unsafe_control(std::string_view utf8);

}  // namespace qm::test
