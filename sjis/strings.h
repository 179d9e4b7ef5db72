// String utilities the report builds its rows with. Results are new
// std::strings or appends to the caller's string: no utility can write past
// a buffer, whatever its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/out_of_memory.h"

namespace qm {

// A copy of count bytes of src from the 1-based byte position start, both
// clamped to src: start below 1 acts as 1, start past the end gives "".
// The range is in bytes and may split a double-byte character.
std::string substring(std::string_view src, std::int16_t start, std::int16_t count);

// Appends one byte; the byte 0 appends nothing (it would be a terminator).
void append_char(std::string& s, char ch);

// Appends count copies of ch; none when count <= 0 or ch is the byte 0.
void append_fill(std::string& s, char ch, std::int16_t count);

// Full-width ASCII and kana to their half-width forms, voiced kana as the
// base kana and ﾞ or ﾟ; every other character, and a lead byte that ends
// src, as it is. Never longer than src.
std::string to_half_width(std::string_view src);

// Each single byte to its full-width form; double-byte characters stay.
// Each byte is converted by itself: ｶﾞ gives カ゛, not ガ.
std::string to_full_width(std::string_view src);

// The same conversions appended to dst, for rows built in one string. The
// half-width form stops, at a character's end, once more than at_most
// bytes are appended: what a column holds is known from the start of the
// text, and a long name is not converted whole for it.
void append_half_width(std::string& dst, std::string_view src,
                       std::size_t at_most = std::string::npos);
void append_full_width(std::string& dst, std::string_view src);

// The length of s without its trailing blanks: ASCII spaces and 　, taken
// at character boundaries only (tabs are not blanks). 0 for a text of
// blanks.
std::size_t trimmed_length(std::string_view s);

// A copy of s without its trailing blanks; leading blanks stay. When
// memory runs out it tells memory (when given) and gives nothing.
std::optional<std::string> trim_trailing_blanks(std::string_view s, OutOfMemory* memory = nullptr);

// True when a character starts at byte offset pos and is double-byte;
// false for a negative pos and for one at or past the end.
bool is_lead_at(std::int16_t pos, std::string_view s);

// True when every character of chars occurs somewhere in s, in any order;
// true for an empty chars.
bool contains_all_chars(std::string_view chars, std::string_view s);

// How many characters of s have this code.
int count_char(std::uint16_t code, std::string_view s);

}  // namespace qm
