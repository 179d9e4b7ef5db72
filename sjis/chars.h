// Character operations on Shift-JIS text.
//
// A lead byte (platform/cp932_bytes.h) and the byte after it, whatever that
// byte is, form one character. Every other byte is a character of its own.
// Searches, counts and comparisons step from the start of the text one
// character at a time, so a trail byte is never taken for a character (the
// 0x5C inside 表 is not a backslash).
//
// Texts are string_views; the end of the view stands for the terminator. A
// position is a byte offset; npos means none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/cp932_bytes.h"

namespace qm {

constexpr std::size_t npos = std::string_view::npos;

// pos + 2 at a lead byte, else pos + 1; npos gives npos. A lead byte that
// ends the text is still stepped over as two bytes, so the result may pass
// the end by one; callers loop while the position is below the length.
inline std::size_t next_char(std::string_view s, std::size_t pos) {
  if (pos == npos) return npos;
  if (pos < s.size() && is_lead_byte(static_cast<unsigned char>(s[pos]))) return pos + 2;
  return pos + 1;
}

// lead * 256 + trail for a double-byte character, the byte value otherwise.
// A lead byte that ends the text reads as lead * 256 (the terminator is
// its second byte); a position at or past the end reads as 0.
inline std::uint16_t char_code_at(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  auto b = static_cast<unsigned char>(s[pos]);
  if (!is_lead_byte(b)) return b;
  auto trail = pos + 1 < s.size() ? static_cast<unsigned char>(s[pos + 1]) : 0;
  return static_cast<std::uint16_t>(b << 8 | trail);
}

// First character boundary whose character has this code. The search ends
// at the end of the text and at a lead byte that ends it; code 0 is never
// found.
std::size_t find_char(std::string_view s, std::uint16_t code);

// First character of s that equals any character of set, compared whole:
// the set "ＭＲＧ" is three characters, not a text to find. Like find_char,
// the search ends at a lead byte that ends s.
std::size_t find_any_char(std::string_view s, std::string_view set);

// Offset of that character, or the length of s when there is none.
std::size_t span_to_any_char(std::string_view s, std::string_view set);

// First character boundary at which the bytes of sub follow; 0 for an
// empty sub.
std::size_t find_substring(std::string_view s, std::string_view sub);

// Whether a character of s starts at pos, given that one starts at start
// (start <= pos <= s.size()). Looks back from pos only as far as the lead
// bytes before it go.
bool starts_char_after(std::string_view s, std::size_t start, std::size_t pos);

// The code of a byte's full-width form (ASCII 0x20-0x7E and the half-width
// katakana 0xA1-0xDF); the byte value itself when it has none.
std::uint16_t char_to_full_width(unsigned char b);

// The byte of a character's half-width form; the code itself when it has
// none. Kana of both scripts give half-width katakana, voicing dropped.
std::uint16_t char_to_half_width(std::uint16_t code);

}  // namespace qm
