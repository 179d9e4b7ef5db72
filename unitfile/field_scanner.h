// The tokenizer of the unit data file: where one field ends and the next
// begins, and which of its bytes make its text. The loader and the checker
// both read through it; the checker passes an observer that sees every byte
// the scan gives meaning to, the loader one that sees nothing.
//
// A file is one long sequence of fields: a comma and a line end separate
// fields alike, so where the lines break carries no meaning here. Double
// quotes switch a field in and out of a quoted stretch, inside which commas
// and line ends are ordinary bytes; the byte after a Shift-JIS lead byte is
// never taken for a delimiter or a quote. A field is its bytes up to the next
// comma or line feed outside a quoted stretch (which is consumed and not
// kept), or up to the end of the input; the quotes stay in the text. The text
// ends at its first NUL byte, though the field goes on to its delimiter. At
// the end of the input every field is empty.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "sjis/chars.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/number.h"

namespace qm {

// What an observer of the scan is told, in the order of the bytes. The
// loader's observer is this one, whose calls cost nothing.
struct NoFieldObserver {
  // False: the scan need not look for what only an observer would be told.
  static constexpr bool kWatches = false;
  // A field starts.
  void start() {}
  // A kept byte with a meaning: a quote (`quoted` is the state after it),
  // a line feed inside a quoted stretch, a CR (one that no LF followed, so
  // the reader kept it), a NUL, or (`trail`) whatever byte follows a lead
  // byte.
  void byte(unsigned char /*c*/, bool /*trail*/, bool /*quoted*/) {}
  // Kept bytes without one (lead bytes among them), after the last byte()
  // call.
  void plain() {}
  // The comma or line feed that ends the field.
  void delimiter(char /*c*/) {}
  // The input ended inside the field; `after_lead` when a lead byte was
  // its last byte.
  void end_of_input(bool /*after_lead*/) {}
};

namespace scan_detail {

// What a byte can do to a field, looked up once per byte.
enum ByteRole : unsigned char { kPlain, kLead, kQuote, kDelimiter, kNul };

inline constexpr std::array<ByteRole, 256> kRoles = [] {
  std::array<ByteRole, 256> roles{};
  for (int b = 0; b < 256; ++b) {
    if (is_lead_byte(static_cast<unsigned char>(b))) roles[b] = kLead;
  }
  roles['"'] = kQuote;
  roles[','] = kDelimiter;
  roles['\n'] = kDelimiter;
  roles['\0'] = kNul;
  return roles;
}();

// Takes a field in stretches of bytes: the quoted state and a pending lead
// byte carry over from one stretch to the next.
class FieldScan {
 public:
  // Takes the stretch's bytes of the field, up to the delimiter if it
  // holds one, and gives how many it took, the delimiter included; kept()
  // tells how many of them go into the text.
  template <typename Observer>
  std::size_t take(std::string_view run, Observer& seen) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(run.data());
    const std::size_t n = run.size();
    std::size_t kept = cut_ ? 0 : n;  // the stretch's bytes that go into the text
    std::size_t i = 0;
    std::size_t told = 0;        // bytes up to the last one the observer was told of
    if (after_lead_ && n > 0) {  // the second byte of a character
      after_lead_ = false;
      if (bytes[0] == '\0') cut_at(0, kept);
      seen.byte(bytes[0], true, quoted_);
      i = told = 1;
    }
    for (; i < n; ++i) {
      ByteRole role = kRoles[bytes[i]];
      if (role == kPlain) continue;
      if (role == kLead) {
        // The second byte is taken unseen by the scan; only a NUL, which
        // ends the text wherever it stands, counts.
        if (++i == n) {
          after_lead_ = true;  // in the next stretch
          break;
        }
        if (bytes[i] == '\0') cut_at(i, kept);
        seen.byte(bytes[i], true, quoted_);
        told = i + 1;
      } else if (role == kQuote) {
        quoted_ = !quoted_;
        seen.byte('"', false, quoted_);
        told = i + 1;
      } else if (role == kNul) {
        cut_at(i, kept);
        seen.byte('\0', false, quoted_);
        told = i + 1;
      } else if (!quoted_) {  // a delimiter
        done_ = true;
        break;
      } else if constexpr (Observer::kWatches) {
        if (bytes[i] == '\n') {  // a line end inside quotes
          seen.byte('\n', false, true);
          told = i + 1;
        }
      }
    }
    if (i > told) seen.plain();
    kept_ = std::min(i, kept);
    if (done_) {
      seen.delimiter(static_cast<char>(bytes[i]));
      return i + 1;
    }
    return n;
  }

  std::size_t kept() const { return kept_; }
  bool done() const { return done_; }
  bool after_lead() const { return after_lead_; }
  bool quoted() const { return quoted_; }

 private:
  // A NUL at i: the text ends there, in this stretch and every later one.
  void cut_at(std::size_t i, std::size_t& kept) {
    if (i < kept) kept = i;
    cut_ = true;
  }

  std::size_t kept_ = 0;
  bool quoted_ = false;
  bool after_lead_ = false;
  bool cut_ = false;   // a NUL byte ended the text
  bool done_ = false;  // the delimiter was taken
};

// A field that outgrows this is a long text (a memo, say), and its buffer
// is sized once from what is left of the file instead of doubling as it
// grows: a doubling holds the old buffer and the new one at once, up to
// three times the field.
inline constexpr std::size_t kLongField = 64 * 1024;

// Room in text for all the reader has left. When that cannot be had the
// buffer goes on doubling, which may yet hold the field.
inline void make_room_for_the_rest(DosTextReader& in, std::string& text) {
  const std::uint64_t want = text.size() + in.bytes_left();
  if (want <= text.capacity() || want > text.max_size()) return;
  try {
    text.reserve(static_cast<std::size_t>(want));
  } catch (const std::bad_alloc&) {
  }
}

// The first quote or NUL in [p, end), or end, eight bytes at a time: a
// NUL is a zero byte of the word, a quote one of the word's exclusive or
// with eight quotes, and the lowest byte marked as zero is the first (a
// false mark stands only above a true one, where a borrow went on).
inline const char* find_quote_or_nul(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    constexpr std::uint64_t kQuotes = kOnes * '"';
    for (; end - p >= 8; p += 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      const std::uint64_t quotes = word ^ kQuotes;
      const std::uint64_t marks =
          ((word - kOnes) & ~word & kHighs) | ((quotes - kOnes) & ~quotes & kHighs);
      if (marks != 0) return p + std::countr_zero(marks) / 8;
    }
  }
  while (p != end && *p != '"' && *p != '\0') ++p;
  return p;
}

}  // namespace scan_detail

// Reads the next field and gives its text. A field that lies within one
// stretch of the reader's block, as nearly every field of a unit does, is
// given where it stands, without a copy; any other is gathered in `buffer`
// (cleared first), which grows by doubling, so a huge field reads in linear
// time, and once it is long is sized for the rest of the file. The text
// lasts until the reader or the buffer moves on. Memory running out throws
// std::bad_alloc, with the rest of the field unread.
template <typename Observer>
std::string_view scan_field(DosTextReader& in, std::string& buffer, Observer& seen) {
  seen.start();
  scan_detail::FieldScan scan;
  std::string_view run = in.plain_bytes();
  if (!run.empty()) {
    std::size_t taken = scan.take(run, seen);
    if (scan.done()) {
      in.skip(taken);
      return run.substr(0, scan.kept());
    }
    // A CR LF after the stretch, at the end of most lines, is the line feed
    // that ends the field unless it is quoted or the second byte of a
    // character; the field then lies in the stretch as well.
    if (!scan.quoted() && !scan.after_lead() && in.skip_to_line_end(run.size())) {
      seen.delimiter('\n');
      return run.substr(0, scan.kept());
    }
  }
  buffer.clear();
  if (!run.empty()) {
    buffer.append(run.data(), scan.kept());
    in.skip(run.size());
  }
  bool sized = false;
  while (!scan.done()) {
    run = in.plain_bytes();
    if (!run.empty()) {
      std::size_t taken = scan.take(run, seen);
      buffer.append(run.data(), scan.kept());
      in.skip(taken);
      if (!sized && !scan.done() && buffer.size() >= scan_detail::kLongField) {
        scan_detail::make_room_for_the_rest(in, buffer);
        sized = true;
      }
      continue;
    }
    // A CR or the end-of-file mark, which the reader turns into what the
    // text holds there, or the end of the input.
    int c = in.get();
    if (c < 0) {
      seen.end_of_input(scan.after_lead());
      break;
    }
    char byte = static_cast<char>(c);
    // A CR comes only from here, alone: plain_bytes() stops before one.
    // It is a plain byte to the scan, but one the observer is told of.
    const bool lone_cr = Observer::kWatches && c == '\r' && !scan.after_lead();
    scan.take(std::string_view(&byte, 1), seen);
    if (lone_cr) seen.byte('\r', false, scan.quoted());
    buffer.append(&byte, scan.kept());
  }
  return buffer;
}

// Reads the next field as scan_field does, handing its text to `take` a
// piece at a time (a string_view each, possibly empty) instead of
// gathering it: a field of any length costs no memory of its own.
template <typename Take>
void scan_field_pieces(DosTextReader& in, Take&& take) {
  NoFieldObserver none;
  scan_detail::FieldScan scan;
  while (!scan.done()) {
    std::string_view run = in.plain_bytes();
    if (!run.empty()) {
      const std::size_t taken = scan.take(run, none);
      take(run.substr(0, scan.kept()));
      in.skip(taken);
      continue;
    }
    // A CR or the end-of-file mark, as scan_field reads them.
    const int c = in.get();
    if (c < 0) return;
    const char byte = static_cast<char>(c);
    scan.take(std::string_view(&byte, 1), none);
    take(std::string_view(&byte, scan.kept()));
  }
}

// The number of the next field, for a loader that keeps only that, when the
// field is plain (no quote, lead byte or NUL) and lies in one stretch of the
// reader's block, ended by a delimiter there or by the CR LF after it, as
// nearly every number of a unit is: the number is read in the pass that
// finds the field's end. False, with nothing taken, for any other field,
// which scan_field then reads.
inline bool scan_plain_number(DosTextReader& in, std::int32_t& value) {
  const std::string_view run = in.plain_bytes();
  const char* const begin = run.data();
  const char* const end = begin + run.size();
  std::int32_t number = 0;
  // The blanks, sign and digits are plain bytes; what follows them up to
  // the delimiter is part of the field, and ignored by its number.
  for (const char* p = take_number(begin, end, number); p != end; ++p) {
    const scan_detail::ByteRole role = scan_detail::kRoles[static_cast<unsigned char>(*p)];
    if (role == scan_detail::kPlain) continue;
    if (role != scan_detail::kDelimiter) return false;
    in.skip(static_cast<std::size_t>(p - begin) + 1);
    value = number;
    return true;
  }
  if (!in.skip_to_line_end(run.size())) return false;
  value = number;
  return true;
}

// The text between the quotes of the next field, for a loader that keeps
// a string member, when the field is one quoted stretch and its delimiter
// within the reader's stretch, or the CR LF after it, as nearly every
// string of a unit is: the closing quote found eight bytes at a time
// rather than by a look at each byte. Only a quote that starts a character
// closes the stretch; a byte that is no lead byte always ends a character,
// so whether the quote starts one is told by the lead bytes just before
// it, which pair up when it does (a second byte may be a lead byte's
// value too, but then its first one stands before it). False, with
// nothing taken, for any other field (a NUL in it, say), which scan_field
// then reads.
inline bool scan_quoted_text(DosTextReader& in, std::string_view& value) {
  const std::string_view run = in.plain_bytes();
  if (run.size() < 2 || run[0] != '"') return false;
  const char* const text = run.data() + 1;
  const char* const end = run.data() + run.size();
  const char* const close = scan_detail::find_quote_or_nul(text, end);
  if (close == end || *close != '"') return false;
  const auto length = static_cast<std::size_t>(close - text);
  std::size_t leads = 0;
  for (const char* p = close; p != text && is_lead_byte(static_cast<unsigned char>(p[-1])); --p) {
    ++leads;
  }
  if (leads % 2 != 0) return false;
  if (close + 1 == end) {
    if (!in.skip_to_line_end(run.size())) return false;
  } else if (close[1] == ',' || close[1] == '\n') {
    in.skip(static_cast<std::size_t>(close - run.data()) + 2);  // the delimiter with it
  } else {
    return false;
  }
  value = std::string_view(text, length);
  return true;
}

// The numbers of the fields ahead, each as scan_plain_number reads it,
// for as long as the fields are plain and lie in the reader's stretch (the
// last of them may end at the CR LF after it): a line's numbers are read
// in one pass, without asking the reader for its stretch again for each.
// `take(value)` is given each number, and says whether the field after it
// is wanted too. The reader is left after the last number taken: a field
// that is not plain is scan_field's.
template <typename Take>
void scan_plain_numbers(DosTextReader& in, Take&& take) {
  const std::string_view run = in.plain_bytes();
  const char* p = run.data();
  const char* const end = p + run.size();
  for (;;) {
    std::int32_t number = 0;
    const char* q = take_number(p, end, number);
    // Most numbers end at their comma.
    if (q != end && *q == ',') {
      p = q + 1;
      if (!take(number)) break;
      continue;
    }
    while (q != end && scan_detail::kRoles[static_cast<unsigned char>(*q)] == scan_detail::kPlain) {
      ++q;
    }
    if (q == end) {
      in.skip(static_cast<std::size_t>(p - run.data()));
      if (in.skip_to_line_end(static_cast<std::size_t>(end - p))) take(number);
      return;
    }
    if (scan_detail::kRoles[static_cast<unsigned char>(*q)] != scan_detail::kDelimiter) break;
    p = q + 1;
    if (!take(number)) break;
  }
  in.skip(static_cast<std::size_t>(p - run.data()));
}

}  // namespace qm
