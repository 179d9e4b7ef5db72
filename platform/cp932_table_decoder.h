// Code page 932 to UTF-8 from a table of our own, generated from the same
// source as the literals' (tools/gen_cp932_table.py): it decodes every
// code as Windows and iconv decode it (held to the system's converter code
// by code by its test), and it is what every build converts with, in one
// pass and with nothing to set up (sjis/utf8_sink.h). The systems'
// converters remain the reference it is tested against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/cp932_bytes.h"
#include "platform/cp932_decoder.h"

namespace qm {

namespace cp932_table_detail {
inline constexpr unsigned kTrails = 0xFC - 0x40 + 1;
// By lead byte (0x81-0x9F, then 0xE0-0xFC) and trail byte from 0x40: the
// scalar of each pair, 0 for a pair the code page does not define.
extern const std::uint16_t kPairs[];
}  // namespace cp932_table_detail

// The scalar of a lead byte and a trail byte, or 0 when the code page has
// no such character. Every scalar is a character of the Basic Multilingual
// Plane at or above U+00A0: no pair gives a control character.
inline char32_t cp932_pair_scalar(unsigned char lead, unsigned char trail) {
  using namespace cp932_table_detail;
  unsigned row = lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u;
  return kPairs[row * kTrails + (trail - 0x40u)];
}

// Converts as Cp932Decoder::convert does and answers the same way: whole
// characters in, as much UTF-8 as fits out, a stop at the first character
// the code page lacks.
Cp932Decoder::Step convert_cp932_by_table(std::string_view text, char* dst, std::size_t room);

}  // namespace qm
