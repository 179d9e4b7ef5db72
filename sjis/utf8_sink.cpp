#include "sjis/utf8_sink.h"

#include "sjis/chars.h"
#include "sjis/east_asian_width.h"
#include "sjis/utf8_text.h"

namespace qm {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A single byte that is a character of its own and safe to show: printable
// ASCII, line feed, tab and the half-width katakana. The other single
// bytes are controls (C0 and DEL) or have no character (0x80, 0xA0,
// 0xFD-0xFF; the systems disagree on them, so they are not asked).
bool is_plain_single_byte(unsigned char b) {
  if (b == '\n' || b == '\t') return true;
  if (b >= 0x20 && b < 0x7F) return true;
  return b >= 0xA1 && b <= 0xDF;
}

// Code page 932's single bytes convert to ASCII and to the half-width
// katakana U+FF61-U+FF9F, and no double-byte character converts to either:
// any other code point the converter gives took two bytes.
bool from_double_byte(char32_t point) {
  return point >= 0x80 && !(point >= 0xFF61 && point <= 0xFF9F);
}

bool is_unsafe_control(char32_t point) {
  return is_control_point(point) && point != '\n' && point != '\t';
}

}  // namespace

void Utf8Sink::write(std::string_view bytes) {
  std::size_t i = 0;
  if (waiting_lead_ != 0 && !bytes.empty()) {
    if (is_trail_byte(static_cast<unsigned char>(bytes[0]))) {
      const char pair[2] = {waiting_lead_, bytes[0]};
      waiting_lead_ = 0;
      convert(std::string_view(pair, 2));
      i = 1;
    } else {
      give_up_waiting_lead();  // bytes[0] is looked at on its own below
    }
  }
  // Runs of whole, safe characters go to the converter in one piece.
  std::size_t run = i;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (is_lead_byte(b)) {
      if (i + 1 == bytes.size()) {
        convert(bytes.substr(run, i - run));
        waiting_lead_ = bytes[i];
        return;
      }
      if (is_trail_byte(static_cast<unsigned char>(bytes[i + 1]))) {
        i += 2;
        continue;
      }
    } else if (is_plain_single_byte(b)) {
      ++i;
      continue;
    }
    convert(bytes.substr(run, i - run));
    replace();
    ++i;
    run = i;
  }
  convert(bytes.substr(run));
}

void Utf8Sink::flush() { target_.flush(); }

void Utf8Sink::finish() {
  give_up_waiting_lead();
  flush();
}

void Utf8Sink::write_name(std::string_view name) {
  give_up_waiting_lead();  // a name does not complete what came before it
  if (file_name_is_utf8(name)) {
    pass_on_safe(name);
  } else {
    write(name);
  }
}

void Utf8Sink::give_up_waiting_lead() {
  if (waiting_lead_ == 0) return;
  waiting_lead_ = 0;
  replace();
}

void Utf8Sink::convert(std::string_view characters) {
  char utf8[1024];
  while (!characters.empty()) {
    Cp932Decoder::Step step = decoder_.convert(characters, utf8, sizeof utf8);
    pass_on(utf8, step.written);
    characters.remove_prefix(step.read);
    if (characters.empty()) break;
    // Stopped at a character the code page lacks, or made no progress
    // (which a sane converter never does with this much room): replace
    // the character and go on after it.
    if (step.unmapped || (step.read == 0 && step.written == 0)) {
      bool pair = is_lead_byte(static_cast<unsigned char>(characters[0])) && characters.size() > 1;
      characters.remove_prefix(pair ? 2 : 1);
      replace(pair ? 2 : 1);
    }
  }
}

// The C1 controls U+0080-U+009F are C2 80-C2 9F in UTF-8. The bytes that
// reach the converter should never give one, but what is shown must not
// depend on the system's table.
void Utf8Sink::pass_on(const char* utf8, std::size_t size) {
  std::string_view text(utf8, size);
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    Utf8Char c = utf8_char_at(text, i);
    bool control = c.point >= 0x80 && is_control_point(c.point);
    bool fill = fill_ != ColumnFill::kNone && from_double_byte(c.point);
    if (!control && !fill) {
      i += c.length;
      continue;
    }
    target_.write(text.substr(start, control ? i - start : i + c.length - start));
    if (control) {
      replace();
    } else {
      fill_after(c.point, 2);
    }
    i += c.length;
    start = i;
  }
  target_.write(text.substr(start));
}

// Text that is UTF-8 already: only its controls are replaced.
void Utf8Sink::pass_on_safe(std::string_view utf8) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    Utf8Char c = utf8_char_at(utf8, i);
    if (is_unsafe_control(c.point)) {
      target_.write(utf8.substr(start, i - start));
      target_.write(kReplacement);
      start = i + c.length;
    }
    i += c.length;
  }
  target_.write(utf8.substr(start));
}

void Utf8Sink::replace(std::size_t bytes) {
  target_.write(kReplacement);
  fill_after(0xFFFD, bytes);
}

void Utf8Sink::fill_after(char32_t point, std::size_t cp932_bytes) {
  if (fill_ == ColumnFill::kNone) return;
  AmbiguousWidth ambiguous =
      fill_ == ColumnFill::kAmbiguousWide ? AmbiguousWidth::kWide : AmbiguousWidth::kNarrow;
  for (auto columns = static_cast<std::size_t>(display_columns(point, ambiguous));
       columns < cp932_bytes; ++columns) {
    target_.write(" ");
  }
}

}  // namespace qm
