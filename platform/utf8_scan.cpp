/*
 * Decodes UTF-8 one character at a time to tell how far a text is well formed. The prefix scan
 * skips ASCII and hands each other byte to the decoder, whose 0 ends it.
 */
#include "platform/utf8_scan.h"

#include <cstdint>
#include <cstring>

namespace qm {

std::size_t utf8_char_length(std::string_view text, std::size_t pos) {
  auto b = static_cast<unsigned char>(text[pos]);
  if (b < 0x80) return 1;
  std::size_t length;
  char32_t scalar;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    scalar = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    scalar = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    scalar = b & 0x07;
  } else {
    return 0;
  }
  // Written as a subtraction, this needs pos within the text; the loop below then reads no byte
  // past its end.
  if (text.size() - pos < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    auto c = static_cast<unsigned char>(text[pos + k]);
    if ((c & 0xC0) != 0x80) return 0;
    scalar = (scalar << 6) | (c & 0x3F);
  }
  // Indexed by length, to refuse overlong forms: E0 80 80 gives scalar 0, below 0x800.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (scalar < kLeast[length] || scalar > 0x10FFFF) return 0;
  if (scalar >= 0xD800 && scalar <= 0xDFFF) return 0;
  return length;
}

std::size_t utf8_valid_prefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Plain ASCII is most of any unit file: pass over it in one step.
    for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
      std::memcpy(&word, text.data() + i, 8);
      // A set top bit in any of the eight bytes means non-ASCII, whatever the byte order.
      if (word & 0x8080808080808080u) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    if (i == text.size()) break;
    std::size_t length = utf8_char_length(text, i);
    if (length == 0) return i;
    i += length;
  }
  return text.size();
}

}  // namespace qm
