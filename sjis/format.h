// Formatting in the printf manner ("%d", "%ld", "%s", "%5.1f", "%*d", "%-4d"),
// into growable strings: a result is never cut and nothing is written past
// a buffer, however wide the values are.
//
// Formats are usually Shift-JIS literals: "%s／%s歳"_sj.c_str(). No
// Shift-JIS trail byte is a '%' (they run from 0x40), so the conversions
// of such a format are exactly its ASCII ones.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace qm {

namespace format_detail {
// The widest column an integer is padded to in place, and the room that
// takes: the blanks, ten digits and a sign.
inline constexpr int kShortWidth = 32;
inline constexpr std::size_t kShortIntRoom = kShortWidth + 11;
// Writes an int padded with blanks to width columns (at most kShortWidth),
// on the left or (left_align) on the right, as "%*d" writes it, at out,
// which has kShortIntRoom bytes of room; gives where it ends. It writes
// blanks past that end, within the room.
char* write_short_int(char* out, int value, std::size_t width, bool left_align);
}  // namespace format_detail

// Text and integers gathered in a buffer on the stack and appended to the
// string in one piece: a line of fixed text and integers costs one append
// and no format to read. What is gathered reaches the string at flush(),
// or earlier when the buffer fills; text longer than the buffer goes to
// the string directly.
//
//   LineBuilder line(text);
//   line.text("移動力　　　："_sj).integer(f.movement, 4).text(" [ DEXTA:").integer(d, -4);
//   line.flush();
class LineBuilder {
 public:
  explicit LineBuilder(std::string& dst) : dst_(dst) {}
  LineBuilder(const LineBuilder&) = delete;
  LineBuilder& operator=(const LineBuilder&) = delete;

  LineBuilder& text(std::string_view text) {
    put_text(text.data(), text.size());
    return *this;
  }
  // The value right-aligned in width columns, exactly as "%*d" writes it
  // (wider when it does not fit, left-aligned for a negative width).
  // Inline as far as the choice of path: a report prints some two hundred
  // integers a unit, every one in a narrow column.
  LineBuilder& integer(int value, int width) {
    using format_detail::kShortWidth;
    if (width >= -kShortWidth && width <= kShortWidth) {
      // The room is made here, so that the writer makes no call.
      char* out = room_for(format_detail::kShortIntRoom);
      keep_to(format_detail::write_short_int(
          out, value, static_cast<std::size_t>(width < 0 ? -width : width), width < 0));
      return *this;
    }
    return wide_integer(value, width);
  }
  void flush() {
    dst_.append(buffer_, used_);
    used_ = 0;
  }

  // The pieces the formatting functions write with.
  static constexpr std::size_t kRoom = 256;
  void put(char c) {
    if (used_ == sizeof buffer_) flush();
    buffer_[used_++] = c;
  }
  // Room for n bytes at the end of the buffer, n at most kRoom, to write
  // in place; keep_to() then tells where what is kept of them ends.
  char* room_for(std::size_t n) {
    if (n > kRoom - used_) flush();
    return buffer_ + used_;
  }
  void keep_to(const char* end) { used_ = static_cast<std::size_t>(end - buffer_); }
  // Fixed text or a string value, of any length.
  void put_text(const char* text, std::size_t length) {
    if (length > sizeof buffer_ - used_) {
      flush();
      if (length > sizeof buffer_) {
        dst_.append(text, length);
        return;
      }
    }
    std::memcpy(buffer_ + used_, text, length);
    used_ += length;
  }
  void blanks(std::size_t count) {
    if (count > sizeof buffer_) {  // a width beyond any row
      flush();
      dst_.append(count, ' ');
      return;
    }
    for (std::size_t i = 0; i < count; ++i) put(' ');
  }

 private:
  LineBuilder& wide_integer(int value, int width);

  std::string& dst_;
  std::size_t used_ = 0;
  char buffer_[kRoom];
};

namespace format_detail {

// A value as append_plain takes it: an integer, or the text of a C
// string.
struct PlainValue {
  long long integer = 0;
  const char* text = nullptr;
  bool is_text = false;
};

template <typename T>
constexpr bool kPlain =
    std::is_integral_v<T> || std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

template <typename T>
PlainValue plain_value(T value) {
  if constexpr (std::is_integral_v<T>) {
    return PlainValue{static_cast<long long>(value), nullptr, false};
  } else {
    return PlainValue{0, value, true};
  }
}

// Appends the format with its values, for the formats most report rows
// use: conversions of d or i (with l or ll) for integers and s for
// strings, with the '-' flag and a width (digits or *), and %%. It gives
// false, with nothing appended, for any other format, too few values, a
// value of the wrong kind or a null string, which then go to snprintf;
// within what it takes it writes exactly what snprintf writes, without the
// C library's set-up for each call.
bool append_plain(std::string& dst, const char* format, const PlainValue* values,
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
    format_detail::append_plain(dst, format, nullptr, 0);
  } else {
    if constexpr ((format_detail::kPlain<Args> && ...)) {
      const format_detail::PlainValue values[] = {format_detail::plain_value(args)...};
      if (format_detail::append_plain(dst, format, values, sizeof...(Args))) return;
    }
    format_detail::append_printf(dst, format, args...);
  }
}

// Appends value right-aligned in width columns, exactly as "%*d" writes
// it (wider when it does not fit, left-aligned for a negative width),
// without a format to read.
void append_int(std::string& dst, int value, int width);

template <typename... Args>
std::string format(const char* format_text, Args... args) {
  std::string text;
  append_format(text, format_text, args...);
  return text;
}

}  // namespace qm
