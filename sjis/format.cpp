#include "sjis/format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

namespace qm::format_detail {
namespace {

// The widest padding written in place.
constexpr std::size_t kShortPad = 32;

// One conversion: the value's digits, after a '-' when it is negative,
// padded with blanks to the width, on the left or (left_align) on the
// right.
void put_integer(LineBuilder& pieces, long long value, long long width, bool left_align) {
  char digits[24] = {};  // any 64-bit value, its sign included
  // Nearly every value is an int, whose digits come quicker.
  char* const end = value >= INT_MIN && value <= INT_MAX
                        ? std::to_chars(digits, digits + sizeof digits, static_cast<int>(value)).ptr
                        : std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<std::size_t>(end - digits);
  const std::size_t pad =
      width > static_cast<long long>(length) ? static_cast<std::size_t>(width) - length : 0;
  if (pad > kShortPad) {  // wider than a report's columns
    if (!left_align) pieces.blanks(pad);
    pieces.put_text(digits, length);
    if (left_align) pieces.blanks(pad);
    return;
  }
  // Written in place with copies of a fixed size, which cost a few stores
  // where a call to memcpy or memset would cost more than the bytes: the
  // room holds the whole blanks and digits, and only the bytes that count
  // are kept.
  char* out = pieces.room_for(kShortPad + sizeof digits);
  if (!left_align) {
    std::memset(out, ' ', kShortPad);
    out += pad;
  }
  std::memcpy(out, digits, sizeof digits);
  out += length;
  if (left_align) {
    std::memset(out, ' ', kShortPad);
    out += pad;
  }
  pieces.keep_to(out);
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

LineBuilder& LineBuilder::integer(int value, int width) {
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
