// The fixed correspondence between the full-width and the half-width form
// of a character: the full-width ASCII table, the katakana table and the
// voiced and semi-voiced kana. Lookups are one array access each; the
// arrays are built at compile time from readable texts.
#pragma once

#include <cstdint>

namespace qm {

// The code of a byte's full-width form, or the byte value when it has
// none (ASCII 0x20-0x7E and the half-width katakana 0xA1-0xDF have one).
std::uint16_t full_width_form(unsigned char b);

// The half-width form of a double-byte character: its byte, 0 when it has
// none, and the sound mark that follows the byte in a half-width text:
// 0xDE (ﾞ) for a voiced kana, 0xDF (ﾟ) for a semi-voiced one, else 0.
struct HalfWidthForm {
  unsigned char byte = 0;
  unsigned char mark = 0;
};

HalfWidthForm half_width_form(std::uint16_t code);

}  // namespace qm
