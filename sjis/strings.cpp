#include "sjis/strings.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "platform/out_of_memory.h"
#include "sjis/chars.h"
#include "sjis/width_tables.h"

namespace qm {

std::string substring(std::string_view src, std::int16_t start, std::int16_t count) {
  // Wide enough that no clamp below can overflow, whatever src's length.
  using Offset = long long;
  const auto length = static_cast<Offset>(src.size());
  Offset first = start;
  Offset n = count;
  if (first < 1) {
    first = 1;
  } else if (first > length) {
    first = length + 1;
  }
  if (first + n - 1 > length) n = length - first + 1;
  if (n <= 0) return {};
  return std::string(src.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(n)));
}

void append_char(std::string& s, char ch) {
  if (ch != '\0') s.push_back(ch);
}

void append_fill(std::string& s, char ch, std::int16_t count) {
  if (ch != '\0' && count > 0) s.append(static_cast<std::size_t>(count), ch);
}

void append_half_width(std::string& dst, std::string_view src, std::size_t at_most) {
  const std::size_t stop = dst.size() + std::min(at_most, dst.max_size() - dst.size());
  std::size_t pos = 0;
  while (pos < src.size() && dst.size() <= stop) {
    std::size_t next = next_char(src, pos);
    if (next > src.size()) {  // a lead byte that ends src is copied as it is
      dst.push_back(src[pos]);
      break;
    }
    if (next == pos + 1) {
      dst.push_back(src[pos]);
    } else {
      HalfWidthForm form = half_width_form(char_code_at(src, pos));
      if (form.byte == 0) {
        dst.append(src, pos, 2);
      } else {
        dst.push_back(static_cast<char>(form.byte));
        if (form.mark != 0) dst.push_back(static_cast<char>(form.mark));
      }
    }
    pos = next;
  }
}

void append_full_width(std::string& dst, std::string_view src) {
  std::size_t pos = 0;
  while (pos < src.size()) {
    std::size_t next = next_char(src, pos);
    if (next == pos + 1) {
      std::uint16_t code = char_to_full_width(static_cast<unsigned char>(src[pos]));
      if (code >= 0x100) dst.push_back(static_cast<char>(code >> 8));
      dst.push_back(static_cast<char>(code & 0xFF));
    } else {
      dst.append(src, pos, next - pos);  // a lead byte that ends src stays alone
    }
    pos = next;
  }
}

std::string to_half_width(std::string_view src) {
  std::string dst;
  dst.reserve(src.size());
  append_half_width(dst, src);
  return dst;
}

std::string to_full_width(std::string_view src) {
  std::string dst;
  dst.reserve(2 * src.size());
  append_full_width(dst, src);
  return dst;
}

// From the end: only the blanks and the lead bytes before the last of them
// are looked at, not the whole text.
std::size_t trimmed_length(std::string_view s) {
  std::size_t cut = s.size();
  while (cut > 0) {
    std::size_t blank;
    if (s[cut - 1] == ' ') {
      blank = cut - 1;
    } else if (cut >= 2 && s[cut - 2] == '\x81' && s[cut - 1] == '\x40') {
      blank = cut - 2;
    } else {
      break;
    }
    // The blank counts only where a character starts: not a space that is
    // the second byte of a pair, nor 0x40 after a lead byte paired before.
    if (!starts_char_after(s, 0, blank)) break;
    cut = blank;
  }
  return cut;
}

std::optional<std::string> trim_trailing_blanks(std::string_view s, OutOfMemory* memory) {
  try {
    return std::string(s.substr(0, trimmed_length(s)));
  } catch (const std::bad_alloc&) {
    report_out_of_memory(memory);
    return std::nullopt;
  }
}

bool is_lead_at(std::int16_t pos, std::string_view s) {
  if (pos < 0) return false;
  const auto target = static_cast<std::size_t>(pos);
  std::size_t at = 0;
  while (at < target) at = next_char(s, at);
  return at == target && at < s.size() && is_lead_byte(static_cast<unsigned char>(s[at]));
}

bool contains_all_chars(std::string_view chars, std::string_view s) {
  for (std::size_t pos = 0; pos < chars.size(); pos = next_char(chars, pos)) {
    if (find_char(s, char_code_at(chars, pos)) == npos) return false;
  }
  return true;
}

int count_char(std::uint16_t code, std::string_view s) {
  int hits = 0;
  std::size_t from = 0;
  for (;;) {
    std::size_t found = find_char(s.substr(from), code);
    if (found == npos) return hits;
    ++hits;
    from = next_char(s, from + found);
  }
}

}  // namespace qm
