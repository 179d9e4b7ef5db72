// Reading UTF-8: telling well-formed text from other bytes, and taking
// the characters of text known to be well-formed.
#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// Well-formed UTF-8 throughout: no stray continuation byte, no overlong
// form, no surrogate, nothing above U+10FFFF, no sequence cut off (the
// one validator, platform/utf8_scan.h, says so).
bool is_utf8(std::string_view text);

struct Utf8Char {
  char32_t point;
  std::size_t length;  // bytes, 1 to 4
};

// The character that begins at text[pos], of text that is well-formed.
Utf8Char utf8_char_at(std::string_view text, std::size_t pos);

// Whether a file name as the system gave it is UTF-8 text, to be shown as
// it is in UTF-8 output so that what is shown names the file again: one
// that is well-formed UTF-8, on a system that does not give its names in
// code page 932 (platform/file_name_text.h).
bool file_name_is_utf8(std::string_view name);

// A C0 control, DEL or a C1 control: what a terminal may act on.
constexpr bool is_control_point(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace qm
