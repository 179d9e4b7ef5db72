// Decimal numbers as the unit data file and the command line write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qm {

// How a text reads as a number, for read_number and for a check of what
// it made of the text.
struct NumberScan {
  std::int32_t value = 0;  // what read_number gives
  std::size_t digits = 0;  // how many decimal digits were taken
  std::size_t end = 0;     // the offset just after them: what follows is
                           // ignored (the blanks and sign when no digits)
  // The number the digits and sign write, exactly, when it lies within
  // the 64-bit range; `huge` otherwise (value has wrapped all the same).
  std::int64_t exact = 0;
  bool huge = false;
};

// Skips ASCII blanks and tabs (nothing else: not CR, LF, VT or FF), takes
// one "+" or "-", then the decimal digits up to the first other byte. The
// digits accumulate modulo 2^32, so a number too long for 32 bits wraps
// instead of failing. No digits give 0.
NumberScan scan_number(std::string_view text);

// scan_number's reading for a reader that goes on past the number: takes
// the blanks, sign and digits at the start of [p, end), sets value to
// scan_number's value, and gives where they end. Inline: the loader reads
// nearly every field through it.
inline const char* take_number(const char* p, const char* end, std::int32_t& value) {
  // Most numbers start with their first digit and have a few: those take
  // a loop of their own, with no sign to apply.
  if (p != end) {
    auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(*p) - '0');
    if (digit <= 9) {
      std::uint32_t magnitude = digit;
      while (++p != end &&
             (digit = static_cast<std::uint32_t>(static_cast<unsigned char>(*p) - '0')) <= 9) {
        magnitude = magnitude * 10u + digit;
      }
      value = static_cast<std::int32_t>(magnitude);
      return p;
    }
  }
  bool negative = false;
  while (p != end && (*p == ' ' || *p == '\t')) ++p;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // Unsigned arithmetic wraps where signed arithmetic would overflow.
  std::uint32_t magnitude = 0;
  for (; p != end; ++p) {
    // One comparison for both ends of the digits.
    const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(*p) - '0');
    if (digit > 9) break;
    magnitude = magnitude * 10u + digit;
  }
  value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
  return p;
}

// scan_number's value alone, as the loader takes every number field: in
// one pass, without the checker's exact count.
inline std::int32_t read_number(std::string_view text) {
  std::int32_t value = 0;
  take_number(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace qm
