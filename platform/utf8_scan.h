// Telling well-formed UTF-8 apart from other bytes, character by
// character: no stray continuation byte, no overlong form, no surrogate,
// nothing above U+10FFFF, no sequence cut off.
#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// The length of the UTF-8 character that begins at text[pos], 1 to 4, or
// 0 when the bytes there are no well-formed character (also when it would
// run past the end of the text).
std::size_t utf8_char_length(std::string_view text, std::size_t pos);

// Where the first byte that is no well-formed UTF-8 stands, or the size
// of the text when it is well-formed throughout.
std::size_t utf8_valid_prefix(std::string_view text);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace qm
