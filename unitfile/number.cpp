#include "unitfile/number.h"

namespace qm {

NumberScan scan_number(std::string_view text) {
  NumberScan scan;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Unsigned arithmetic wraps where signed arithmetic would overflow.
  std::uint32_t value = 0;
  std::uint64_t magnitude = 0;  // exact while below 2^63
  const std::size_t start = i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    auto digit = static_cast<unsigned>(text[i] - '0');
    value = value * 10u + digit;
    if (!scan.huge) {
      if (magnitude > (UINT64_C(1) << 63) / 10) {
        scan.huge = true;
      } else {
        magnitude = magnitude * 10u + digit;
        scan.huge = magnitude >= (UINT64_C(1) << 63);
      }
    }
  }
  if (negative) value = 0u - value;
  scan.value = static_cast<std::int32_t>(value);
  scan.digits = i - start;
  scan.end = i;
  if (!scan.huge) {
    auto m = static_cast<std::int64_t>(magnitude);
    scan.exact = negative ? -m : m;
  }
  return scan;
}

}  // namespace qm
