// The system's own conversion of code page 932 text to UTF-8: iconv(3)
// with its CP932 table on POSIX, the Windows API on Windows. The system's
// table, so that the characters come out as the system maps them (0x817C
// as U+FF0D FULLWIDTH HYPHEN-MINUS, 0x8160 as U+FF5E FULLWIDTH TILDE, and
// so on). WebAssembly has no such converter; there a table of our own
// that decodes alike takes its place (platform/cp932_table_decoder.h).
//
// Only Utf8Sink uses this; it cuts the text into whole characters first
// and handles control characters and malformed bytes itself, so every
// system gives the same output for them.
#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

class Cp932Decoder {
 public:
  Cp932Decoder();
  ~Cp932Decoder();
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  // False when the system has no code page 932 converter.
  bool available() const;

  struct Step {
    std::size_t read;     // bytes of text used
    std::size_t written;  // bytes of UTF-8 put at dst
    bool unmapped;        // stopped at a character the code page lacks
  };

  // Converts as much of `text` as fits into the `room` bytes at `dst`.
  // `text` holds whole characters: single bytes, and lead bytes each with
  // a trail byte. Stops early when the room runs short, or at a character
  // the code page does not define (then `unmapped` is set and `read`
  // counts the bytes before it). A room of 16 bytes always takes at least
  // one character.
  Step convert(std::string_view text, char* dst, std::size_t room);

 private:
  void* handle_;  // the system's converter, or null
};

}  // namespace qm
