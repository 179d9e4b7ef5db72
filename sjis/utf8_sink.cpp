#include "sjis/utf8_sink.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/cp932_table_decoder.h"
#include "sjis/chars.h"
#include "sjis/east_asian_width.h"
#include "sjis/utf8_text.h"

namespace qm {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// What a byte is where a character starts.
enum ByteKind : unsigned char {
  kPlain,   // printable ASCII, line feed and tab: itself in UTF-8
  kKana,    // a half-width katakana, U+FF61-U+FF9F
  kLead,    // with a trail byte after it, a pair
  kUnsafe,  // a control (C0 but line feed and tab, DEL) or no character
            // (0x80, 0xA0, 0xFD-0xFF; the systems disagree on them)
};

constexpr auto kKinds = [] {
  std::array<ByteKind, 256> kinds{};
  for (int b = 0; b < 256; ++b) {
    auto u = static_cast<unsigned char>(b);
    if ((u >= 0x20 && u < 0x7F) || u == '\n' || u == '\t') {
      kinds[u] = kPlain;
    } else if (u >= 0xA1 && u <= 0xDF) {
      kinds[u] = kKana;
    } else if (is_lead_byte(u)) {
      kinds[u] = kLead;
    } else {
      kinds[u] = kUnsafe;
    }
  }
  return kinds;
}();

// Whether all eight bytes of a word are printable ASCII (0x20-0x7E): none
// has its high bit, none is below 0x20, none is DEL.
bool all_printable(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  std::uint64_t below_space = (w - 0x20 * kOnes) & ~w;
  std::uint64_t del = w ^ (0x7F * kOnes);
  std::uint64_t is_del = (del - kOnes) & ~del;
  return ((w | below_space | is_del) & kHigh) == 0;
}

// Puts the UTF-8 of a character from U+0080 to U+FFFF at o: all that
// code page 932 holds beyond ASCII. Gives the end of what it put.
char* put_bmp(char32_t point, char* o) {
  if (point < 0x800) {
    o[0] = static_cast<char>(0xC0 | (point >> 6));
    o[1] = static_cast<char>(0x80 | (point & 0x3F));
    return o + 2;
  }
  o[0] = static_cast<char>(0xE0 | (point >> 12));
  o[1] = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
  o[2] = static_cast<char>(0x80 | (point & 0x3F));
  return o + 3;
}

// The blocks of wide characters that most pairs of code page 932 fall in:
// the CJK symbols and kana, the kanji, the full-width forms. Each lies in
// a range that the width table holds wide, so a pair in one needs no
// filling and no search of the table.
constexpr bool in_wide_block(char32_t point) {
  return (point >= 0x4E00 && point <= 0x9FFF) || (point >= 0x3000 && point <= 0x303E) ||
         (point >= 0x3041 && point <= 0x3096) || (point >= 0x3099 && point <= 0x30FF) ||
         (point >= 0xFF01 && point <= 0xFF60) || (point >= 0xFFE0 && point <= 0xFFE6);
}

bool is_unsafe_control(char32_t point) {
  return is_control_point(point) && point != '\n' && point != '\t';
}

}  // namespace

void Utf8Sink::write(std::string_view bytes) {
  convert(bytes);
  drain();
}

void Utf8Sink::convert(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  if (waiting_lead_ != 0 && n > 0) {
    if (is_trail_byte(p[0])) {
      put_pair(waiting_lead_, p[0]);
      i = 1;
    } else {
      replace();  // p[0] is looked at on its own below
    }
    waiting_lead_ = 0;
  }
  while (i < n) {
    // A stretch whose UTF-8 fits the buffer: no byte gives more than four
    // (three, and a space to fill), so nothing in it needs to look for room.
    if (kRoom - used_ < 64) drain();
    const std::size_t end = i + std::min(n - i, (kRoom - used_) / 4 - 1);
    char* o = out_ + used_;
    while (i < end) {
      unsigned char b = p[i];
      ByteKind kind = kKinds[b];
      if (kind == kPlain) {
        // Eight at a time through a long run (a rule, a row of blanks).
        for (std::uint64_t w; i + 8 <= end; i += 8, o += 8) {
          std::memcpy(&w, p + i, 8);
          if (!all_printable(w)) break;
          std::memcpy(o, &w, 8);
        }
        while (i < end && kKinds[p[i]] == kPlain) *o++ = static_cast<char>(p[i++]);
        continue;
      }
      if (kind == kLead) {
        // A run of pairs; each may end one byte past the stretch, for
        // which the room is there.
        char32_t point = 0;
        while (i + 1 < n && is_trail_byte(p[i + 1])) {
          point = cp932_pair_scalar(p[i], p[i + 1]);
          if (point < 0xA0) break;  // none, or (never in the table) a control
          o = put_bmp(point, o);
          i += 2;
          if (fill_ != ColumnFill::kNone && !in_wide_block(point)) {
            used_ = static_cast<std::size_t>(o - out_);
            fill_after(point, 2);
            o = out_ + used_;
          }
          if (i >= end || kKinds[p[i]] != kLead) break;
        }
        if (i >= end || kKinds[p[i]] != kLead) continue;
        if (i + 1 == n) {
          used_ = static_cast<std::size_t>(o - out_);
          waiting_lead_ = p[i];
          return;
        }
      } else if (kind == kKana) {  // U+FF61-U+FF9F: EF BD A1 to EF BE 9F
        o[0] = '\xEF';
        o[1] = static_cast<char>(b < 0xC0 ? 0xBD : 0xBE);
        o[2] = static_cast<char>(b < 0xC0 ? b : b - 0x40);
        o += 3;
        ++i;
        continue;
      }
      used_ = static_cast<std::size_t>(o - out_);
      if (kind == kLead && is_trail_byte(p[i + 1])) {
        replace(2);  // a pair the code page lacks
        i += 2;
      } else {
        replace();  // a lead byte before a byte that cannot follow it counts
        ++i;        // alone: a line end after it still ends the line
      }
      o = out_ + used_;
    }
    used_ = static_cast<std::size_t>(o - out_);
  }
}

void Utf8Sink::flush() { target_.flush(); }

void Utf8Sink::finish() {
  give_up_waiting_lead();
  drain();
  flush();
}

void Utf8Sink::write_name(std::string_view name) {
  give_up_waiting_lead();  // a name does not complete what came before it
  if (file_name_is_utf8(name)) {
    put_safe(name);
  } else {
    // A name keeps no columns: a fill space would become part of it, and a
    // lead byte at its end does not pair with what follows it.
    ColumnFill fill = std::exchange(fill_, ColumnFill::kNone);
    convert(name);
    give_up_waiting_lead();
    fill_ = fill;
  }
  drain();
}

void Utf8Sink::give_up_waiting_lead() {
  if (waiting_lead_ == 0) return;
  waiting_lead_ = 0;
  replace();
}

void Utf8Sink::put_pair(unsigned char lead, unsigned char trail) {
  char32_t point = cp932_pair_scalar(lead, trail);
  // The table gives no pair a control character; what is shown must not
  // depend on that all the same.
  if (point < 0xA0) {
    replace(2);
    return;
  }
  if (kRoom - used_ < 3) drain();
  used_ = static_cast<std::size_t>(put_bmp(point, out_ + used_) - out_);
  if (fill_ != ColumnFill::kNone && !in_wide_block(point)) fill_after(point, 2);
}

void Utf8Sink::put(std::string_view utf8) {
  if (kRoom - used_ < utf8.size()) {
    drain();
    if (utf8.size() > kRoom) {
      target_.write(utf8);
      return;
    }
  }
  std::memcpy(out_ + used_, utf8.data(), utf8.size());
  used_ += utf8.size();
}

// Text that is UTF-8 already: only its controls are replaced.
void Utf8Sink::put_safe(std::string_view utf8) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    Utf8Char c = utf8_char_at(utf8, i);
    if (is_unsafe_control(c.point)) {
      put(utf8.substr(start, i - start));
      put(kReplacement);
      start = i + c.length;
    }
    i += c.length;
  }
  put(utf8.substr(start));
}

void Utf8Sink::replace(std::size_t bytes) {
  put(kReplacement);
  if (fill_ != ColumnFill::kNone) fill_after(0xFFFD, bytes);
}

void Utf8Sink::fill_after(char32_t point, std::size_t cp932_bytes) {
  AmbiguousWidth ambiguous =
      fill_ == ColumnFill::kAmbiguousWide ? AmbiguousWidth::kWide : AmbiguousWidth::kNarrow;
  for (auto columns = static_cast<std::size_t>(display_columns(point, ambiguous));
       columns < cp932_bytes; ++columns) {
    put(" ");
  }
}

void Utf8Sink::drain() {
  if (used_ == 0) return;
  target_.write(std::string_view(out_, used_));
  used_ = 0;
}

}  // namespace qm
