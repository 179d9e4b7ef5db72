// A sink that converts code page 932 (Shift-JIS) text to UTF-8 on its way
// to another sink: the output path of UTF-8 output and of JSON.
//
//   Utf8Sink out(standard_output_sink());
//   report(out);
//
// It converts with the table of our own (platform/cp932_table_decoder.h),
// which every build has and which decodes each code as the systems do, in
// one pass over the bytes into a buffer of its own that goes to the target
// once a write.
//
// What comes out is safe to show on a terminal, whatever bytes a unit file
// held:
//  - Bytes may arrive split anywhere. A lead byte at the end of one write
//    waits for its trail byte in the next; flush() keeps it waiting, and
//    only finish() (or the destructor) gives up on it.
//  - A byte sequence that is not a code page 932 character becomes one
//    U+FFFD REPLACEMENT CHARACTER: a lone 0x80, 0xA0 or 0xFD-0xFF; a lead
//    byte whose next byte cannot be a trail byte (that byte then counts on
//    its own, so a line end after a stray lead byte still ends the line);
//    a lead byte left at the end; a well-formed pair the code page does not
//    define. Nothing is dropped.
//  - No control character but line feed and tab gets through: the C0
//    controls (ESC, CR, BEL, ...), DEL and the C1 controls U+0080-U+009F
//    each become U+FFFD, one column as the byte took, so a crafted name
//    can neither move the cursor nor send a command to the terminal.
//  - The user-defined area 0xF040-0xF9FC maps to the private use code
//    points U+E000-U+E757, as the systems' tables have it.
//
// In code page 932 every character takes as many columns as it has bytes.
// With a ColumnFill other than kNone, a character whose UTF-8 form the
// terminal draws in fewer columns than its code page 932 bytes (an East
// Asian ambiguous one such as ○ × ※ on a terminal that draws them narrow)
// is followed by as many spaces as it falls short, so every column starts
// where it starts in the Shift-JIS text.
//
// write_name() shows a file name as the system gave it: a name that is
// UTF-8 (sjis/utf8_text.h) goes out as it is, its control
// characters made safe as above; any other name is converted like the
// rest. Neither is filled: a name has no code page 932 columns to keep, and
// a space in it would name another file.
//
// It allocates nothing while writing, so the out-of-memory message gets
// through it as well.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/sink.h"

namespace qm {

enum class ColumnFill { kNone, kAmbiguousNarrow, kAmbiguousWide };

class Utf8Sink : public Sink {
 public:
  explicit Utf8Sink(Sink& target, ColumnFill fill = ColumnFill::kNone)
      : target_(target), fill_(fill) {}
  ~Utf8Sink() override { finish(); }
  Utf8Sink(const Utf8Sink&) = delete;
  Utf8Sink& operator=(const Utf8Sink&) = delete;

  void write(std::string_view bytes) override;
  // Passes on everything converted so far; a lead byte still waiting for
  // its trail byte stays.
  void flush() override;
  void write_name(std::string_view name) override;
  // Ends the text: a waiting lead byte becomes U+FFFD; then flushes.
  void finish();
  int write_error() const override { return target_.write_error(); }
  bool adds_carriage_returns() const override { return target_.adds_carriage_returns(); }

 private:
  void convert(std::string_view bytes);
  void put_pair(unsigned char lead, unsigned char trail);
  void put(std::string_view utf8);
  void put_safe(std::string_view utf8);
  // U+FFFD in place of `bytes` bytes of code page 932 text.
  void replace(std::size_t bytes = 1);
  void give_up_waiting_lead();
  void fill_after(char32_t point, std::size_t cp932_bytes);
  // Passes on what the buffer holds.
  void drain();

  static constexpr std::size_t kRoom = 4096;

  Sink& target_;
  ColumnFill fill_;
  unsigned char waiting_lead_ = 0;  // 0: none (0 is never a lead byte)
  std::size_t used_ = 0;
  char out_[kRoom];
};

}  // namespace qm
