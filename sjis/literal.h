// Shift-JIS (code page 932) string literals written as readable UTF-8.
//
//   err().write("読み込みエラー -> \""_sj);
//   append_format(row, "%5d戦%5d勝"_sj.c_str(), battles, wins);
//   constexpr std::string_view kLabel = "ドーラー　　："_sj;
//
// The conversion runs at compile time, so every compiler emits the same
// bytes, and the result lives in static storage, so a string_view of it
// never dangles. A character that code page 932 cannot hold stops the
// build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

namespace cp932_detail {

struct Entry {
  char32_t scalar;
  std::uint16_t code;
};

inline constexpr Entry kTable[] = {
#include "sjis/cp932_table.inc"
};

// Reached only during constant evaluation: a call is not a constant
// expression, so the literal that needs it fails to compile.
inline void character_not_in_code_page_932() {}
inline void malformed_utf8_in_literal() {}

constexpr std::uint16_t encode(char32_t scalar) {
  if (scalar < 0x80) return static_cast<std::uint16_t>(scalar);
  std::size_t lo = 0;
  std::size_t hi = sizeof kTable / sizeof kTable[0];
  while (lo < hi) {
    std::size_t mid = lo + (hi - lo) / 2;
    if (kTable[mid].scalar < scalar) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == sizeof kTable / sizeof kTable[0] || kTable[lo].scalar != scalar) {
    character_not_in_code_page_932();
  }
  return kTable[lo].code;
}

}  // namespace cp932_detail

// The bytes of one converted literal. Never longer than its UTF-8 source:
// a one-byte character stays one byte, and a character of two, three or
// four UTF-8 bytes becomes one or two bytes.
template <std::size_t N>
struct SjisLiteral {
  char bytes[N] = {};
  std::size_t length = 0;

  constexpr std::string_view view() const { return {bytes, length}; }
  constexpr operator std::string_view() const { return view(); }
  constexpr const char* c_str() const { return bytes; }
  constexpr std::size_t size() const { return length; }
  std::string str() const { return std::string(bytes, length); }
};

namespace cp932_detail {

template <std::size_t N>
consteval SjisLiteral<N> convert(const char (&utf8)[N]) {
  SjisLiteral<N> out;
  std::size_t i = 0;
  while (i + 1 < N) {  // the last element is the terminator
    auto b = static_cast<unsigned char>(utf8[i]);
    char32_t scalar = 0;
    std::size_t extra = 0;
    if (b < 0x80) {
      scalar = b;
    } else if ((b & 0xE0) == 0xC0) {
      scalar = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      scalar = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      scalar = b & 0x07;
      extra = 3;
    } else {
      malformed_utf8_in_literal();
    }
    if (i + extra + 1 >= N) malformed_utf8_in_literal();
    for (std::size_t k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) malformed_utf8_in_literal();
      scalar = (scalar << 6) | (c & 0x3F);
    }
    i += extra + 1;
    std::uint16_t code = encode(scalar);
    if (code > 0xFF) out.bytes[out.length++] = static_cast<char>(code >> 8);
    out.bytes[out.length++] = static_cast<char>(code & 0xFF);
  }
  out.bytes[out.length] = '\0';
  return out;
}

// A literal as a template argument, so that each converted text is one
// static constant.
template <std::size_t N>
struct Utf8Text {
  char bytes[N];
  constexpr Utf8Text(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

template <Utf8Text S>
struct Converted {
  static constexpr auto value = convert(S.bytes);
};

}  // namespace cp932_detail

template <cp932_detail::Utf8Text S>
constexpr const auto& operator""_sj() {
  return cp932_detail::Converted<S>::value;
}

}  // namespace qm
