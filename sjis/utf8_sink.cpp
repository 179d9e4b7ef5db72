#include "sjis/utf8_sink.h"

#include "sjis/chars.h"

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

}  // namespace

void Utf8Sink::write(std::string_view bytes) {
  std::size_t i = 0;
  if (waiting_lead_ != 0 && !bytes.empty()) {
    char lead = waiting_lead_;
    waiting_lead_ = 0;
    if (is_trail_byte(static_cast<unsigned char>(bytes[0]))) {
      const char pair[2] = {lead, bytes[0]};
      convert(std::string_view(pair, 2));
      i = 1;
    } else {
      replace();  // bytes[0] is looked at on its own below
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
  if (waiting_lead_ != 0) {
    waiting_lead_ = 0;
    replace();
  }
  flush();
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
      bool pair = is_lead_byte(static_cast<unsigned char>(characters[0])) &&
                  characters.size() > 1;
      characters.remove_prefix(pair ? 2 : 1);
      replace();
    }
  }
}

// The C1 controls U+0080-U+009F are C2 80-C2 9F in UTF-8. The bytes that
// reach the converter should never give one, but what is shown must not
// depend on the system's table.
void Utf8Sink::pass_on(const char* utf8, std::size_t size) {
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < size; ++i) {
    auto second = static_cast<unsigned char>(utf8[i + 1]);
    if (static_cast<unsigned char>(utf8[i]) == 0xC2 && second >= 0x80 &&
        second <= 0x9F) {
      target_.write(std::string_view(utf8 + start, i - start));
      replace();
      start = i + 2;
      ++i;
    }
  }
  target_.write(std::string_view(utf8 + start, size - start));
}

void Utf8Sink::replace() { target_.write(kReplacement); }

}  // namespace qm
