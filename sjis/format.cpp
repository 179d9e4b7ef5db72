#include "sjis/format.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>

namespace qm::format_detail {
namespace {

// The widest padding written in place.
constexpr std::size_t kShortPad = kShortWidth;

// The two digits of each number from 00 to 99, in order.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// How many decimal digits a value has: the values a report prints have
// one to four.
std::size_t digit_count(std::uint32_t value) {
  if (value < 10) return 1;
  if (value < 100) return 2;
  if (value < 1000) return 3;
  if (value < 10000) return 4;
  std::size_t count = 5;
  for (value /= 100000; value != 0; value /= 10) ++count;
  return count;
}

// The digits of value, written backwards from end, two at a time.
void put_digits(char* end, std::uint32_t value) {
  while (value >= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[(value % 100) * 2], 2);
    value /= 100;
  }
  if (value >= 10) {
    std::memcpy(end - 2, &kDigitPairs[value * 2], 2);
  } else {
    end[-1] = static_cast<char>('0' + value);
  }
}

}  // namespace

char* write_short_int(char* out, int value, std::size_t width, bool left_align) {
  const bool negative = value < 0;
  // Unsigned, so that the magnitude of INT_MIN is no overflow.
  const std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  const std::size_t length = digit_count(magnitude) + (negative ? 1 : 0);
  const std::size_t pad = width > length ? width - length : 0;
  // The blanks are copies of a fixed size, which cost a few stores where a
  // call to memset would cost more than the bytes; only those that count
  // are kept.
  if (!left_align) {
    std::memset(out, ' ', kShortPad);
    out += pad;
  }
  if (negative) *out = '-';
  out += length;
  put_digits(out, magnitude);
  if (left_align) {
    std::memset(out, ' ', kShortPad);
    out += pad;
  }
  return out;
}

namespace {

// One conversion: the value's digits, after a '-' when it is negative,
// padded with blanks to the width, on the left or (left_align) on the
// right.
void put_integer(LineBuilder& pieces, long long value, long long width, bool left_align) {
  // Nearly every value is an int in a report's columns.
  if (value >= INT_MIN && value <= INT_MAX && width <= static_cast<long long>(kShortPad)) {
    pieces.keep_to(write_short_int(pieces.room_for(kShortIntRoom), static_cast<int>(value),
                                   static_cast<std::size_t>(width), left_align));
    return;
  }
  char digits[24] = {};  // any 64-bit value, its sign included
  char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<std::size_t>(end - digits);
  const std::size_t pad =
      width > static_cast<long long>(length) ? static_cast<std::size_t>(width) - length : 0;
  if (!left_align) pieces.blanks(pad);
  pieces.put_text(digits, length);
  if (left_align) pieces.blanks(pad);
}

// A string conversion: its bytes, padded with blanks to the width (a
// width counts bytes, as printf counts them).
void put_string(LineBuilder& pieces, const char* text, long long width, bool left_align) {
  const std::size_t length = std::strlen(text);
  const std::size_t pad =
      width > static_cast<long long>(length) ? static_cast<std::size_t>(width) - length : 0;
  if (!left_align) pieces.blanks(pad);
  pieces.put_text(text, length);
  if (left_align) pieces.blanks(pad);
}

}  // namespace

bool append_plain(std::string& dst, const char* format, const PlainValue* values,
                  std::size_t count) {
  const std::size_t start = dst.size();
  LineBuilder pieces(dst);
  auto give_up = [&] {
    dst.resize(start);
    return false;
  };
  std::size_t next = 0;
  const char* p = format;
  for (;;) {
    // The text up to the next conversion; no trail byte of a Shift-JIS
    // literal is a '%'.
    const char* text = p;
    while (*p != '\0' && *p != '%') ++p;
    pieces.put_text(text, static_cast<std::size_t>(p - text));
    if (*p == '\0') {
      pieces.flush();
      return true;
    }
    ++p;
    if (*p == '%') {
      pieces.put('%');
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
      if (values[next].is_text) return give_up();
      width = static_cast<int>(values[next++].integer);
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
    if (next == count) return give_up();
    const PlainValue& value = values[next++];
    if (*p == 's') {
      ++p;
      if (!value.is_text || value.text == nullptr) return give_up();
      put_string(pieces, value.text, width, left_align);
      continue;
    }
    int longs = 0;
    while (*p == 'l' && longs < 2) {
      ++longs;
      ++p;
    }
    if ((*p != 'd' && *p != 'i') || value.is_text) return give_up();
    ++p;
    // The value as the conversion reads it: int, long or long long.
    long long integer = value.integer;
    if (longs == 0) integer = static_cast<int>(integer);
    if (longs == 1) integer = static_cast<long>(integer);
    put_integer(pieces, integer, width, left_align);
  }
}

}  // namespace qm::format_detail

namespace qm {

LineBuilder& LineBuilder::wide_integer(int value, int width) {
  // As printf takes a negative width: the '-' flag and its magnitude.
  const long long columns = width < 0 ? -static_cast<long long>(width) : width;
  format_detail::put_integer(*this, value, columns, width < 0);
  return *this;
}

void append_int(std::string& dst, int value, int width) {
  LineBuilder line(dst);
  line.integer(value, width);
  line.flush();
}

}  // namespace qm
