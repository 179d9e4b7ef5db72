// A sink for Shift-JIS text on its way to a terminal: every control
// character but line feed and tab (the C0 controls such as ESC, CR and
// BEL, and DEL) goes on as "?", so that a crafted name in a unit file or
// a file name can neither move the cursor nor send the terminal a
// command. "?" takes the one column the byte took; code page 932 has no
// form of U+FFFD, the replacement of UTF-8 output.
//
// No trail byte of a double-byte character is a control byte, so the text
// is looked at a byte at a time, wherever a write is cut. A pipe or a file
// gets no such sink: it keeps every byte.
//
// A terminal that reads UTF-8 takes the bytes C2 80 to C2 9F for the C1
// controls U+0080 to U+009F (C2 9B is CSI, as ESC [ is), though in
// Shift-JIS they are a half-width katakana, or a trail byte, and a lead
// byte. For such a terminal (breaks_c1_pairs) the second byte of each
// such pair goes on as "?", the pair cut by writes or not; a byte 0x80 to
// 0x9F after any other byte is a lead byte and stays.
#pragma once

#include <string_view>

#include "platform/sink.h"

namespace qm {

class TerminalSafeSink : public Sink {
 public:
  explicit TerminalSafeSink(Sink& target, bool breaks_c1_pairs = false)
      : target_(target), breaks_c1_pairs_(breaks_c1_pairs) {}

  void write(std::string_view bytes) override;
  void flush() override { target_.flush(); }
  int write_error() const override { return target_.write_error(); }
  bool adds_carriage_returns() const override { return target_.adds_carriage_returns(); }

 private:
  bool is_unsafe(unsigned char byte) const;

  Sink& target_;
  bool breaks_c1_pairs_;
  bool after_c2_ = false;  // the last byte written was 0xC2
};

}  // namespace qm
