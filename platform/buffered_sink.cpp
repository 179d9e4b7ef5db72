#include "platform/buffered_sink.h"

#include <cstring>

namespace qm {

void BufferedSink::write(std::string_view bytes) {
  // An empty view may have no data at all, which memcpy may not be given.
  if (bytes.empty()) return;
  if (bytes.size() >= sizeof buffer_ - used_) {
    flush();
    if (bytes.size() >= sizeof buffer_) {
      hand_over(bytes.data(), bytes.size());
      return;
    }
  }
  std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void BufferedSink::flush() {
  if (used_ == 0) return;
  hand_over(buffer_, used_);
  used_ = 0;
}

void BufferedSink::hand_over(const char* bytes, std::size_t n) {
  if (error_ == 0) error_ = write_through(bytes, n);
}

}  // namespace qm
