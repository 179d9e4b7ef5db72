// Formatting in the printf manner ("%d", "%ld", "%5.1f", "%*d", "%-4d"),
// into growable strings: a result is never cut and nothing is written past
// a buffer, however wide the values are.
//
// Formats are usually Shift-JIS literals: "%s／%s歳"_sj.c_str(). No
// Shift-JIS trail byte is a '%' (they run from 0x40), so the conversions
// of such a format are exactly its ASCII ones.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <type_traits>

namespace qm {

namespace format_detail {

// Appends the format with integer values, for the formats most report
// rows use: conversions of d or i, with l or ll, the '-' flag and a width
// (digits or *), and %%. It gives false, with nothing appended, for any
// other format (or too few values), which then goes to snprintf; within
// what it takes it writes exactly what snprintf writes, without the C
// library's set-up for each call.
bool append_integers(std::string& dst, const char* format, const long long* values,
                     std::size_t count);

template <typename... Args>
void append_printf(std::string& dst, const char* format, Args... args) {
  char small[128];
  int n = std::snprintf(small, sizeof small, format, args...);
  if (n < 0) return;
  auto length = static_cast<std::size_t>(n);
  if (length < sizeof small) {
    dst.append(small, length);
    return;
  }
  std::size_t start = dst.size();
  dst.resize(start + length + 1);
  std::snprintf(dst.data() + start, length + 1, format, args...);
  dst.resize(start + length);
}

}  // namespace format_detail

template <typename... Args>
void append_format(std::string& dst, const char* format, Args... args) {
  if constexpr (sizeof...(Args) == 0) {
    // Without values a format holds nothing but text and %%.
    format_detail::append_integers(dst, format, nullptr, 0);
  } else {
    if constexpr ((std::is_integral_v<Args> && ...)) {
      const long long values[] = {static_cast<long long>(args)...};
      if (format_detail::append_integers(dst, format, values, sizeof...(Args))) return;
    }
    format_detail::append_printf(dst, format, args...);
  }
}

template <typename... Args>
std::string format(const char* format_text, Args... args) {
  std::string text;
  append_format(text, format_text, args...);
  return text;
}

}  // namespace qm
