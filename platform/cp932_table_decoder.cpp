#include "platform/cp932_table_decoder.h"

#include <cstdint>
#include <optional>

#include "platform/cp932_bytes.h"

namespace qm {

const std::uint16_t cp932_table_detail::kPairs[] = {
#include "platform/cp932_decode_table.inc"
};
static_assert(sizeof cp932_table_detail::kPairs / sizeof cp932_table_detail::kPairs[0] ==
              60 * cp932_table_detail::kTrails);

namespace {

// The scalar of one character (one byte, or a lead byte and the next);
// nothing when the code page has none. Of the single bytes only the ones that
// every system reads alike are characters: ASCII (the controls too) and
// the half-width katakana; 0x80, 0xA0 and 0xFD-0xFF are not.
std::optional<char32_t> scalar_of(unsigned char first, unsigned char second, bool pair) {
  if (!pair) {
    if (first < 0x80) return first;
    if (first >= 0xA1 && first <= 0xDF) return 0xFF61 + (first - 0xA1);
    return std::nullopt;
  }
  if (!is_trail_byte(second)) return std::nullopt;
  char32_t scalar = cp932_pair_scalar(first, second);
  if (scalar == 0) return std::nullopt;
  return scalar;
}

std::size_t put_utf8(char32_t scalar, char* dst) {
  if (scalar < 0x80) {
    dst[0] = static_cast<char>(scalar);
    return 1;
  }
  if (scalar < 0x800) {
    dst[0] = static_cast<char>(0xC0 | (scalar >> 6));
    dst[1] = static_cast<char>(0x80 | (scalar & 0x3F));
    return 2;
  }
  // The table holds no scalar beyond the Basic Multilingual Plane.
  dst[0] = static_cast<char>(0xE0 | (scalar >> 12));
  dst[1] = static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
  dst[2] = static_cast<char>(0x80 | (scalar & 0x3F));
  return 3;
}

}  // namespace

Cp932Decoder::Step convert_cp932_by_table(std::string_view text, char* dst, std::size_t room) {
  Cp932Decoder::Step step{0, 0, false};
  while (step.read < text.size()) {
    auto first = static_cast<unsigned char>(text[step.read]);
    bool pair = is_lead_byte(first) && step.read + 1 < text.size();
    auto second = pair ? static_cast<unsigned char>(text[step.read + 1]) : 0;
    std::optional<char32_t> scalar = scalar_of(first, second, pair);
    if (!scalar) {
      step.unmapped = true;
      break;
    }
    if (room - step.written < 3) break;
    step.written += put_utf8(*scalar, dst + step.written);
    step.read += pair ? 2 : 1;
  }
  return step;
}

}  // namespace qm
