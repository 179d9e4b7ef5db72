#include "unitfile/dos_text_reader.h"

#include <cstring>
#include <utility>

namespace qm {

DosTextReader::DosTextReader(std::unique_ptr<ByteFile> file, std::size_t block_size)
    : file_(std::move(file)),
      block_(new char[block_size > 0 ? block_size : 1]),
      block_size_(block_size > 0 ? block_size : 1) {}

DosTextReader::DosTextReader(std::string_view bytes)
    : base_(bytes.data()), next_(bytes.data()), end_(bytes.data() + bytes.size()) {
  mark_ = find_mark();
}

bool DosTextReader::refill() {
  if (ended_ || !file_) return false;
  ReadResult got = file_->read(block_.get(), block_size_);
  if (got.size == 0) {
    ended_ = true;
    read_error_ = got.error;
    return false;
  }
  base_position_ += static_cast<std::uint64_t>(end_ - base_);
  base_ = next_ = block_.get();
  end_ = next_ + got.size;
  special_ = nullptr;
  mark_ = find_mark();
  return true;
}

const char* DosTextReader::find_mark() const {
  if (next_ == end_) return end_;
  const void* mark = std::memchr(next_, kEndOfFileMark, static_cast<std::size_t>(end_ - next_));
  return mark != nullptr ? static_cast<const char*>(mark) : end_;
}

const char* DosTextReader::find_special() const {
  // Up to the mark at most: the input ends there.
  const void* cr = std::memchr(next_, '\r', static_cast<std::size_t>(mark_ - next_));
  return cr != nullptr ? static_cast<const char*>(cr) : mark_;
}

int DosTextReader::line_end_or_mark(unsigned char c) {
  if (c == kEndOfFileMark) {
    // Whether anything follows costs one more read at most, once. The
    // text has ended whatever that read gives, so its error is no error
    // of the text's.
    char byte;
    mark_before_end_ = next_ != end_ || (file_ && file_->read(&byte, 1).size == 1);
    ended_ = true;
    next_ = end_;
    special_ = nullptr;
    return -1;
  }
  // A CR: look at the byte after it, which may be in the next block.
  if (next_ == end_ && !refill()) return '\r';
  if (*next_ != '\n') return '\r';
  ++next_;
  ++crlf_count_;
  return '\n';
}

}  // namespace qm
