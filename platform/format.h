// Formatting in the printf manner ("%d", "%ld", "%5.1f", "%*d", "%-4d"),
// into growable strings: a result is never cut and nothing is written past
// a buffer, however wide the values are.
//
// Formats are usually Shift-JIS literals: "%s／%s歳"_sj.c_str(). No
// Shift-JIS trail byte is a '%' (they run from 0x40), so the conversions
// of such a format are exactly its ASCII ones.
#pragma once

#include <cstdio>
#include <string>

namespace qm {

template <typename... Args>
void append_format(std::string& dst, const char* format, Args... args) {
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

template <typename... Args>
std::string format(const char* format_text, Args... args) {
  std::string text;
  append_format(text, format_text, args...);
  return text;
}

}  // namespace qm
