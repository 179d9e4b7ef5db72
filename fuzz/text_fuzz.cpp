// The text layer on any bytes: every operation the report builds its rows
// with, each checked against a property that holds for every input. The
// character boundaries are worked out here by themselves, from the lead
// byte ranges, so that the searches are checked against something other
// than their own stepping.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/sink.h"
#include "sjis/chars.h"
#include "sjis/fit.h"
#include "sjis/strings.h"

namespace qm {
namespace {

bool lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The characters of a text: where each starts. A lead byte that ends the
// text starts half a character, which is listed too.
class Chars {
 public:
  explicit Chars(std::string_view s) : s_(s), is_start_(s.size() + 1, false) {
    for (std::size_t i = 0; i < s.size(); i += lead(byte(i)) ? 2 : 1) {
      starts_.push_back(i);
      is_start_[i] = true;
    }
  }
  const std::vector<std::size_t>& starts() const { return starts_; }
  bool is_start(std::size_t pos) const { return pos < s_.size() && is_start_[pos]; }
  // The character at a start: one or two bytes (one for half a character).
  std::string_view at(std::size_t pos) const { return s_.substr(pos, lead(byte(pos)) ? 2 : 1); }
  bool ends_in_lone_lead() const { return !starts_.empty() && !whole(at(starts_.back())); }

  static bool whole(std::string_view c) {
    return c.size() == 2 || !lead(static_cast<unsigned char>(c[0]));
  }

 private:
  unsigned char byte(std::size_t i) const { return static_cast<unsigned char>(s_[i]); }

  std::string_view s_;
  std::vector<std::size_t> starts_;
  std::vector<bool> is_start_;
};

std::uint16_t code_of(std::string_view c) {
  auto first = static_cast<unsigned char>(c[0]);
  if (c.size() == 1) return first;
  return static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(c[1]));
}

bool blank(std::string_view c) { return c == " " || c == "\x81\x40"; }

void check_fit(std::int16_t width, std::string_view name) {
  std::optional<std::string> fitted = fit_to_width(width, name);
  if (width <= 0) {
    FUZZ_CHECK(!fitted);
    return;
  }
  FUZZ_CHECK(fitted);
  FUZZ_CHECK(fitted->size() == static_cast<std::size_t>(width));
  FUZZ_CHECK(!Chars(*fitted).ends_in_lone_lead());
  if (name.size() <= fitted->size() && !Chars(name).ends_in_lone_lead()) {
    FUZZ_CHECK(fitted->starts_with(name));  // a name that fits stays as it is
  }
}

void check_widths(std::string_view s) {
  std::string half = to_half_width(s);
  FUZZ_CHECK(half.size() <= s.size());
  FUZZ_CHECK(to_full_width(s).size() <= 2 * s.size());

  // The full-width ASCII characters of s go to ASCII and back to
  // themselves.
  std::string full_ascii;
  Chars chars(s);
  for (std::size_t pos : chars.starts()) {
    std::string_view c = chars.at(pos);
    if (c.size() != 2) continue;
    std::uint16_t code = code_of(c);
    std::uint16_t ascii = char_to_half_width(code);
    if (ascii >= 0x20 && ascii <= 0x7E &&
        char_to_full_width(static_cast<unsigned char>(ascii)) == code) {
      full_ascii.append(c);
    }
  }
  std::string ascii = to_half_width(full_ascii);
  FUZZ_CHECK(ascii.size() * 2 == full_ascii.size());
  FUZZ_CHECK(to_full_width(ascii) == full_ascii);
}

void check_trim(const Chars& chars, std::string_view s) {
  std::optional<std::string> trimmed = trim_trailing_blanks(s);
  FUZZ_CHECK(trimmed);
  FUZZ_CHECK(s.starts_with(*trimmed));
  FUZZ_CHECK(trimmed->size() == s.size() || chars.is_start(trimmed->size()));
  // What went was blanks only, and what stays does not end in one.
  bool last_kept_is_blank = false;
  for (std::size_t pos : chars.starts()) {
    if (pos >= trimmed->size()) {
      FUZZ_CHECK(blank(chars.at(pos)));
    } else {
      last_kept_is_blank = blank(chars.at(pos));
    }
  }
  FUZZ_CHECK(!last_kept_is_blank);
}

void check_searches(const Chars& chars, std::string_view s, std::string_view set,
                    std::uint16_t code) {
  // find_char: the first whole character with the code.
  std::size_t expected = npos;
  int count = 0;
  for (std::size_t pos : chars.starts()) {
    std::string_view c = chars.at(pos);
    if (!Chars::whole(c)) break;
    if (code_of(c) == code && code != 0) {
      if (expected == npos) expected = pos;
      ++count;
    }
  }
  FUZZ_CHECK(find_char(s, code) == expected);
  FUZZ_CHECK(count_char(code, s) == count);

  std::size_t any = find_any_char(s, set);
  if (any != npos) {
    FUZZ_CHECK(chars.is_start(any));
    FUZZ_CHECK(Chars::whole(chars.at(any)));
    FUZZ_CHECK(find_char(set, char_code_at(s, any)) != npos);
  }
  FUZZ_CHECK(span_to_any_char(s, set) == (any == npos ? s.size() : any));

  std::size_t sub = find_substring(s, set);
  if (sub != npos) {
    FUZZ_CHECK(chars.is_start(sub) || (sub == 0 && s.empty()));
    FUZZ_CHECK(s.substr(sub, set.size()) == set);
  }

  std::optional<std::string> cut = cut_at_punctuation(s);
  FUZZ_CHECK(cut);
  FUZZ_CHECK(s.starts_with(*cut));
  FUZZ_CHECK(cut->size() == s.size() || chars.is_start(cut->size()));

  contains_all_chars(set, s);
  for (std::int16_t pos = -1; pos < 40 && pos <= static_cast<std::int16_t>(s.size()); ++pos) {
    bool starts = pos >= 0 && chars.is_start(static_cast<std::size_t>(pos));
    FUZZ_CHECK(is_lead_at(pos, s) ==
               (starts && lead(static_cast<unsigned char>(s[static_cast<std::size_t>(pos)]))));
  }
}

void check_row_building(std::string_view label, std::int16_t width, std::string_view name,
                        bool ends_line, std::int16_t value, std::int16_t start,
                        std::int16_t count) {
  StringSink out;
  append_labelled(out.text, label, width, name, ends_line);
  FUZZ_CHECK(out.text.find(label) != std::string::npos);
  if (ends_line) {
    FUZZ_CHECK(out.text.ends_with("]\n"));
  } else if (static_cast<int>(label.size()) + 2 <= width) {
    FUZZ_CHECK(out.text.size() == static_cast<std::size_t>(width) + 1);  // a fixed column
  }

  std::string row = "x";
  append_number_or_dashes(row, value, width);
  if (value == 0) {
    FUZZ_CHECK(row ==
               "x" + std::string(width > 1 ? static_cast<std::size_t>(width - 1) : 0, ' ') + "-");
  } else if (width >= 0) {
    const std::string digits = std::to_string(value);
    FUZZ_CHECK(row.ends_with(digits));
    FUZZ_CHECK(row.size() ==
               1 + std::max<std::size_t>(static_cast<std::size_t>(width), digits.size()));
  }

  std::string part = substring(name, start, count);
  FUZZ_CHECK(part.size() <= name.size());
  FUZZ_CHECK(count <= 0 || part.size() <= static_cast<std::size_t>(count));
  FUZZ_CHECK(name.find(part) != std::string_view::npos);
  append_fill(row, 'y', count);
  append_char(row, static_cast<char>(value));
}

}  // namespace
}  // namespace qm

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  auto width = input.ConsumeIntegralInRange<std::int16_t>(-2, 300);
  auto code = input.ConsumeIntegral<std::uint16_t>();
  auto value = input.ConsumeIntegral<std::int16_t>();
  auto start = input.ConsumeIntegralInRange<std::int16_t>(-2, 300);
  auto count = input.ConsumeIntegralInRange<std::int16_t>(-2, 300);
  bool ends_line = input.ConsumeBool();
  std::string set = input.ConsumeRandomLengthString(64);
  std::string s = input.ConsumeRemainingBytesAsString();

  qm::check_fit(width, s);
  qm::check_widths(s);
  const qm::Chars chars(s);
  qm::check_trim(chars, s);
  qm::check_searches(chars, s, set, code);
  qm::check_row_building(set, width, s, ends_line, value, start, count);
  return 0;
}
