// Checks on text meant for a UTF-8 terminal.
#pragma once

#include <string_view>

namespace qm::test {

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF, no sequence cut off at the end.
bool is_valid_utf8(std::string_view text);

// A control character other than line feed and tab: C0, DEL, or a C1
// control (U+0080-U+009F) in UTF-8.
bool has_unsafe_control(std::string_view utf8);

}  // namespace qm::test
