// Reading DOS text: a CR LF pair reads as one line feed, a CR that no LF
// follows reads as itself, and the byte 0x1A (the DOS end-of-file mark)
// ends the input. The text comes from a named file, read in blocks, or from
// bytes already in memory (tests, fuzzing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_file.h"

namespace qm {

class DosTextReader {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // Reads the file block by block; the reader owns and closes it.
  explicit DosTextReader(std::unique_ptr<ByteFile> file, std::size_t block_size = kBlockSize);
  // Reads bytes that the caller keeps alive for the reader's life.
  explicit DosTextReader(std::string_view bytes);
  explicit DosTextReader(const char* text) : DosTextReader(std::string_view(text)) {}
  // Not from a temporary string, which would be gone before the reading.
  explicit DosTextReader(std::string&& bytes) = delete;

  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  // The next byte of the text, 0 to 255, or -1 at the end of the input.
  int get() {
    if (next_ == end_ && !refill()) return -1;
    auto c = static_cast<unsigned char>(*next_++);
    if (c == '\r' || c == kEndOfFileMark) return line_end_or_mark(c);
    return c;
  }

  // What the reader met on the way, for a check of the file: how many
  // CR LF pairs it has turned into a line feed so far (a line feed that
  // leaves the count as it was stood alone), and whether the input ended
  // at a 0x1A that more bytes follow.
  long long crlf_count() const { return crlf_count_; }
  bool ended_at_mark_before_end() const { return mark_before_end_; }
  // The system's code for a read of the file that failed, or 0: the input
  // ended there, short of the file's end, and what was read is not the
  // file.
  int read_error() const { return read_error_; }

  // The bytes ahead that read as they stand, for a reader that takes the
  // text a stretch at a time rather than byte by byte: up to the next CR
  // or end-of-file mark (which only get() reads) or the end of the block.
  // Empty when get() must read the next byte, or at the end of the input.
  std::string_view plain_bytes() {
    if (next_ == end_ && !refill()) return {};
    if (special_ == nullptr || special_ < next_) special_ = find_special();
    return std::string_view(next_, static_cast<std::size_t>(special_ - next_));
  }
  // Passes over the first n bytes that plain_bytes() gave.
  void skip(std::size_t n) { next_ += n; }
  // Passes over the first n bytes that plain_bytes() gave and the CR LF
  // right after them, as get() would give its line feed, and gives true,
  // when that pair follows within the block (as at the end of nearly every
  // line); else takes nothing and gives false.
  bool skip_to_line_end(std::size_t n) {
    const char* cr = next_ + n;
    if (end_ - cr < 2 || cr[0] != '\r' || cr[1] != '\n') return false;
    next_ = cr + 2;
    ++crlf_count_;
    return true;
  }

  // How many bytes of the input have been read: where the next byte
  // stands in it, a CR LF counting as two.
  std::uint64_t position() const {
    return base_position_ + static_cast<std::uint64_t>(next_ - base_);
  }

  // How many bytes are left to read, as far as the reader can tell: those
  // of the block and what the file says it has left (0 when it cannot
  // say). Only a guide for sizing a buffer: a CR LF reads as one byte, a
  // mark ends the text, and a file may change while it is read.
  std::uint64_t bytes_left() const {
    std::uint64_t left = static_cast<std::uint64_t>(end_ - next_);
    if (file_ && !ended_) left += file_->size_left();
    return left;
  }

 private:
  static constexpr unsigned char kEndOfFileMark = 0x1A;

  bool refill();
  int line_end_or_mark(unsigned char c);
  const char* find_mark() const;
  const char* find_special() const;

  std::unique_ptr<ByteFile> file_;  // null for bytes in memory
  std::unique_ptr<char[]> block_;
  std::size_t block_size_ = 0;
  const char* base_ = nullptr;       // the start of the block, or of the bytes in memory
  std::uint64_t base_position_ = 0;  // of base_ in the input
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  // The first CR or mark at or after next_ in the block, or end_; null
  // when not yet looked for. Kept, so that each byte is looked at once
  // however many short stretches a block is read in.
  const char* special_ = nullptr;
  // The block's first end-of-file mark, or end_: looked for once a block,
  // since a mark is rare and ends everything.
  const char* mark_ = nullptr;
  bool ended_ = false;  // end of file, read error or 0x1A: nothing follows
  bool mark_before_end_ = false;
  int read_error_ = 0;
  long long crlf_count_ = 0;
};

}  // namespace qm
