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
#pragma once

#include <string_view>

#include "platform/sink.h"

namespace qm {

class TerminalSafeSink : public Sink {
 public:
  explicit TerminalSafeSink(Sink& target) : target_(target) {}

  void write(std::string_view bytes) override;
  void flush() override { target_.flush(); }
  int write_error() const override { return target_.write_error(); }
  bool adds_carriage_returns() const override { return target_.adds_carriage_returns(); }

 private:
  Sink& target_;
};

}  // namespace qm
