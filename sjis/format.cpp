#include "sjis/format.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace qm::format_detail {
namespace {

// The decimal digits of a magnitude, right to left into the end of a
// buffer that holds any 64-bit one; gives where they start.
char* digits_of(unsigned long long magnitude, char* end) {
  do {
    *--end = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  return end;
}

// One conversion: the value's digits, after a '-' when it is negative,
// padded with blanks to the width, on the left or (left_align) on the
// right. Built whole, so that it costs one append.
void append_integer(std::string& dst, long long value, long long width, bool left_align) {
  constexpr std::size_t kRoom = 40;  // blanks that fit beside the digits
  char buffer[kRoom + 24 + kRoom];
  char* end = buffer + kRoom + 24;
  // The magnitude in unsigned arithmetic: LLONG_MIN has no signed one.
  auto magnitude = static_cast<unsigned long long>(value);
  if (value < 0) magnitude = 0ull - magnitude;
  char* start = digits_of(magnitude, end);
  if (value < 0) *--start = '-';
  auto length = static_cast<long long>(end - start);
  std::size_t pad = width > length ? static_cast<std::size_t>(width - length) : 0;
  if (pad > kRoom) {
    if (!left_align) dst.append(pad, ' ');
    dst.append(start, end);
    if (left_align) dst.append(pad, ' ');
    return;
  }
  if (left_align) {
    std::memset(end, ' ', pad);
    end += pad;
  } else {
    start -= pad;
    std::memset(start, ' ', pad);
  }
  dst.append(start, end);
}

}  // namespace

bool append_integers(std::string& dst, const char* format, const long long* values,
                     std::size_t count) {
  const std::size_t start = dst.size();
  auto give_up = [&] {
    dst.resize(start);
    return false;
  };
  std::size_t next = 0;
  const char* p = format;
  for (;;) {
    const char* percent = std::strchr(p, '%');
    if (percent == nullptr) {
      if (*p != '\0') dst.append(p);
      return true;
    }
    if (percent != p) dst.append(p, percent);
    p = percent + 1;
    if (*p == '%') {
      dst += '%';
      ++p;
      continue;
    }
    bool left_align = false;
    while (*p == '-') {
      left_align = true;
      ++p;
    }
    if (*p == '0') return give_up();  // zero padding is snprintf's
    long long width = 0;
    if (*p == '*') {
      if (next == count) return give_up();
      // An int, as printf takes it; a negative one left-aligns.
      width = static_cast<int>(values[next++]);
      if (width < 0) {
        left_align = true;
        width = -width;
      }
      ++p;
    } else {
      for (; *p >= '0' && *p <= '9'; ++p) {
        width = width * 10 + (*p - '0');
        if (width > INT_MAX) return give_up();
      }
    }
    int longs = 0;
    while (*p == 'l' && longs < 2) {
      ++longs;
      ++p;
    }
    if ((*p != 'd' && *p != 'i') || next == count) return give_up();
    ++p;
    // The value as the conversion reads it: int, long or long long.
    long long value = values[next++];
    if (longs == 0) value = static_cast<int>(value);
    if (longs == 1) value = static_cast<long>(value);
    append_integer(dst, value, width, left_align);
  }
}

}  // namespace qm::format_detail
