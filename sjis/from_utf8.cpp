#include "sjis/from_utf8.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "sjis/literal.h"

namespace qm {
namespace {

// The scalar of the UTF-8 sequence at the start of `text` and its length
// in bytes; nothing (and the length of what to skip) for a byte that does
// not start a well-formed sequence: a stray continuation byte, a cut
// sequence, an overlong form, a surrogate, a scalar past U+10FFFF.
struct Decoded {
  std::optional<char32_t> scalar;
  std::size_t length;
};

Decoded decode_one(std::string_view text) {
  auto b = static_cast<unsigned char>(text[0]);
  if (b < 0x80) return {b, 1};
  std::size_t extra;
  char32_t scalar;
  char32_t least;
  if ((b & 0xE0) == 0xC0) {
    extra = 1, scalar = b & 0x1F, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, scalar = b & 0x0F, least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, scalar = b & 0x07, least = 0x10000;
  } else {
    return {std::nullopt, 1};
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    if (k >= text.size() || (static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {
      return {std::nullopt, k};
    }
    scalar = (scalar << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
  }
  if (scalar < least || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
    return {std::nullopt, extra + 1};
  }
  return {scalar, extra + 1};
}

std::optional<std::uint16_t> code_of(char32_t scalar) {
  if (scalar < 0x80) return static_cast<std::uint16_t>(scalar);
  const auto* begin = std::begin(cp932_detail::kTable);
  const auto* end = std::end(cp932_detail::kTable);
  const auto* it = std::lower_bound(
      begin, end, scalar, [](const cp932_detail::Entry& e, char32_t s) { return e.scalar < s; });
  if (it == end || it->scalar != scalar) return std::nullopt;
  return it->code;
}

}  // namespace

std::string cp932_from_utf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    Decoded d = decode_one(utf8);
    utf8.remove_prefix(d.length);
    std::optional<std::uint16_t> code = d.scalar ? code_of(*d.scalar) : std::nullopt;
    if (!code) {
      out += '?';
    } else {
      if (*code > 0xFF) out += static_cast<char>(*code >> 8);
      out += static_cast<char>(*code & 0xFF);
    }
  }
  return out;
}

}  // namespace qm
