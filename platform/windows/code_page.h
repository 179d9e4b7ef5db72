// Conversions between the system's UTF-16 and code page 932, the
// program's own text, whatever code page the system itself runs in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// A character that code page 932 cannot hold becomes "?"; none is ever
// replaced by a look-alike ("best fit"), which could put a backslash or a
// double quote where the user typed none.
std::string utf16_to_cp932(std::wstring_view text);

// Nothing when the bytes are not valid code page 932.
std::optional<std::wstring> cp932_to_utf16(std::string_view text);

}  // namespace qm
