/*
 * Writes names on one line by walking them a character at a time. One classifier, plain_length,
 * serves both the check and the writer, so they agree on what is escaped; each picks the encoding
 * once, from the whole name.
 */
#include "sjis/escaped_name.h"

#include <cstddef>

#include "platform/cp932_bytes.h"
#include "sjis/utf8_text.h"

namespace qm {
namespace {

bool is_control(unsigned char b) { return b < 0x20 || b == 0x7F; }

// A single byte that is no character of the code page.
bool is_undefined_byte(unsigned char b) { return b == 0x80 || b == 0xA0 || b >= 0xFD; }

// The length of the character at i, or 0 when the byte at i is escaped.
std::size_t plain_length(std::string_view s, std::size_t i, bool utf8) {
  auto b = static_cast<unsigned char>(s[i]);
  if (utf8) {
    Utf8Char c = utf8_char_at(s, i);
    return is_control_point(c.point) ? 0 : c.length;
  }
  if (is_lead_byte(b)) {
    // After a lead byte with a bad second byte, only the lead is escaped. The second is then
    // judged by itself: 0x81 0x0A gives \x81\n.
    return i + 1 < s.size() && is_trail_byte(static_cast<unsigned char>(s[i + 1])) ? 2 : 0;
  }
  return is_control(b) || is_undefined_byte(b) ? 0 : 1;
}

// Two hex digits are written even for small values: 0x01 gives \x01.
void append_escape(std::string& text, unsigned char b) {
  static constexpr char kNamed[][2] = {{'\a', 'a'}, {'\b', 'b'}, {'\t', 't'}, {'\n', 'n'},
                                       {'\v', 'v'}, {'\f', 'f'}, {'\r', 'r'}};
  text += '\\';
  for (const auto& named : kNamed) {
    if (b == static_cast<unsigned char>(named[0])) {
      text += named[1];
      return;
    }
  }
  static constexpr char kHex[] = "0123456789abcdef";
  text += 'x';
  text += kHex[b >> 4];
  text += kHex[b & 0xF];
}

}  // namespace

bool name_needs_escapes(std::string_view name) {
  const bool utf8 = file_name_is_utf8(name);
  for (std::size_t i = 0; i < name.size();) {
    std::size_t n = plain_length(name, i, utf8);
    if (n == 0) return true;
    i += n;
  }
  return false;
}

// A full check comes first because a control late in the name changes how earlier backslashes are
// written: a\b stays as it is, but with a newline after it becomes a\\b\n.
void append_escaped_name(std::string& text, std::string_view name) {
  if (!name_needs_escapes(name)) {
    text += name;
    return;
  }
  const bool utf8 = file_name_is_utf8(name);
  for (std::size_t i = 0; i < name.size();) {
    std::size_t n = plain_length(name, i, utf8);
    if (n == 0) {
      // A C1 control is two bytes of UTF-8, each escaped.
      const std::size_t bytes = utf8 ? utf8_char_at(name, i).length : 1;
      for (std::size_t k = 0; k < bytes; ++k) {
        append_escape(text, static_cast<unsigned char>(name[i + k]));
      }
      i += bytes;
    } else if (n == 1 && name[i] == '\\') {
      // Only a backslash that is a character gets here; the 0x5C inside a double-byte character is
      // copied with its lead byte below.
      text += "\\\\";
      ++i;
    } else {
      text.append(name, i, n);
      i += n;
    }
  }
}

std::string escaped_name(std::string_view name) {
  std::string text;
  append_escaped_name(text, name);
  return text;
}

}  // namespace qm
