/*
 * Reads one text twice: read_number gives the value that wraps at 32 bits, then a second pass
 * counts the digits and keeps the magnitude in 64 bits, so a caller can tell when the two differ.
 */
#include "unitfile/number.h"

namespace qm {
namespace {

// Where the digits start: after the blanks and tabs and one sign.
std::size_t skip_to_digits(std::string_view text, bool* negative) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  *negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    *negative = text[i] == '-';
    ++i;
  }
  return i;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NumberScan scan_number(std::string_view text) {
  NumberScan scan;
  scan.value = read_number(text);
  bool negative;
  std::size_t i = skip_to_digits(text, &negative);
  std::uint64_t magnitude = 0;  // exact while below 2^63
  const std::size_t start = i;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    auto digit = static_cast<unsigned>(text[i] - '0');
    if (!scan.huge) {
      // Above 922337203685477580 one more digit must pass 2^63, so the product is not formed; at
      // exactly that, the test below catches a last 8 or 9.
      if (magnitude > (UINT64_C(1) << 63) / 10) {
        scan.huge = true;
      } else {
        magnitude = magnitude * 10u + digit;
        scan.huge = magnitude >= (UINT64_C(1) << 63);
      }
    }
  }
  scan.digits = i - start;
  scan.end = i;
  if (!scan.huge) {
    auto m = static_cast<std::int64_t>(magnitude);
    scan.exact = negative ? -m : m;
  }
  return scan;
}

}  // namespace qm
