/*
 * Decodes single UTF-8 characters by the length their lead byte announces; whether the bytes are
 * well-formed is left to utf8_valid_prefix, which must accept the whole text.
 */
#include "sjis/utf8_text.h"

#include "platform/file_name_text.h"
#include "platform/utf8_scan.h"

namespace qm {
namespace {

// The length a lead byte announces, 0 for a byte that begins no character.
std::size_t announced_length(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

}  // namespace

Utf8Char utf8_char_at(std::string_view text, std::size_t pos) {
  auto b = static_cast<unsigned char>(text[pos]);
  std::size_t length = announced_length(b);
  if (length <= 1) return Utf8Char{b, 1};
  // Indexed by length, keeping the lead byte's own bits: E3 83 A6 goes 0x3, 0xC3, 0x30E6.
  static constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t point = b & kLeadBits[length];
  // The size check stops a cut-off character at the text's end, though its announced length is
  // still returned.
  for (std::size_t k = 1; k < length && pos + k < text.size(); ++k) {
    point = (point << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
  }
  return Utf8Char{point, length};
}

bool is_utf8(std::string_view text) { return utf8_valid_prefix(text) == text.size(); }

bool file_name_is_utf8(std::string_view name) { return !file_names_are_cp932() && is_utf8(name); }

}  // namespace qm
