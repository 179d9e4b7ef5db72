#include "sjis/chars.h"

#include "sjis/width_tables.h"

namespace qm {
namespace {

unsigned char byte_at(std::string_view s, std::size_t pos) {
  return static_cast<unsigned char>(s[pos]);
}

// The first character boundary of s whose code satisfies match. A lead
// byte that ends s is half a character and ends the search, as the
// terminator after it would; code 0 is never offered.
template <typename Match>
std::size_t find_boundary(std::string_view s, Match match) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    if (is_lead_byte(byte_at(s, pos)) && pos + 1 == s.size()) break;
    std::uint16_t code = char_code_at(s, pos);
    if (code != 0 && match(code)) return pos;
    pos = next_char(s, pos);
  }
  return npos;
}

bool set_holds(std::string_view set, std::uint16_t code) { return find_char(set, code) != npos; }

}  // namespace

std::size_t find_char(std::string_view s, std::uint16_t code) {
  return find_boundary(s, [code](std::uint16_t c) { return c == code; });
}

std::size_t find_any_char(std::string_view s, std::string_view set) {
  return find_boundary(s, [set](std::uint16_t c) { return set_holds(set, c); });
}

std::size_t span_to_any_char(std::string_view s, std::string_view set) {
  std::size_t pos = find_any_char(s, set);
  return pos == npos ? s.size() : pos;
}

bool starts_char_after(std::string_view s, std::size_t start, std::size_t pos) {
  // Every byte that is not a lead byte ends a character, a single byte or
  // a trail byte alike; after the last one before pos, lead bytes pair up.
  std::size_t at = pos;
  while (at > start && is_lead_byte(byte_at(s, at - 1))) --at;
  return (pos - at) % 2 == 0;
}

// The bytes of sub are found by the library's search; a place is taken
// only where a character starts. A place that is not one is the second
// byte of a pair, so a character starts right after it: the searches back
// from each place never cross, and the whole costs one pass.
std::size_t find_substring(std::string_view s, std::string_view sub) {
  std::size_t start = 0;  // a character starts here
  for (std::size_t pos = s.find(sub); pos != npos; pos = s.find(sub, pos + 1)) {
    if (starts_char_after(s, start, pos)) return pos;
    start = pos + 1;
  }
  return npos;
}

std::uint16_t char_to_full_width(unsigned char b) { return full_width_form(b); }

std::uint16_t char_to_half_width(std::uint16_t code) {
  HalfWidthForm form = half_width_form(code);
  return form.byte != 0 ? form.byte : code;
}

}  // namespace qm
