#include "platform/buffered_sink.h"

#include <cstring>

namespace qm {

void BufferedSink::write(std::string_view bytes) {
  if (bytes.size() >= sizeof buffer_ - used_) {
    flush();
    if (bytes.size() >= sizeof buffer_) {
      write_through(bytes.data(), bytes.size());
      return;
    }
  }
  std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void BufferedSink::flush() {
  if (used_ == 0) return;
  write_through(buffer_, used_);
  used_ = 0;
}

}  // namespace qm
