// The system's own conversion of UTF-8 text to code page 932, the
// counterpart of Cp932Decoder with the same table: iconv(3) on POSIX, the
// Windows API on Windows; the WebAssembly build has no such converter and
// takes the table of our own (cp932_table_encoder.h). It reads unit files
// that an editor saved as UTF-8, and the texts of JSON read back.
//
// It converts one run of well-formed UTF-8 a call, and stops at a
// character the code page lacks. What becomes of that character and of
// bytes that are no UTF-8 is decided once, above it (sjis/cp932_text.h),
// so that every system replaces and counts them alike.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/cp932_decoder.h"

namespace qm {

class Cp932Encoder {
 public:
  Cp932Encoder();
  ~Cp932Encoder();
  Cp932Encoder(const Cp932Encoder&) = delete;
  Cp932Encoder& operator=(const Cp932Encoder&) = delete;

  // False when the system has no converter for the code page.
  bool available() const;

  using Step = Cp932Decoder::Step;

  // Converts as much of `utf8`, which is well-formed, as fits into the
  // `room` bytes at `dst`. Stops early when the room runs short, or at a
  // character the code page does not hold (then `unmapped` is set and
  // `read` counts the bytes before it); no character is replaced by a
  // look-alike. A room of 16 bytes always takes at least one character.
  Step convert(std::string_view utf8, char* dst, std::size_t room);

 private:
  void* handle_;  // the system's converter, or null
};

}  // namespace qm
