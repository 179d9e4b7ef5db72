#include "platform/standard_streams.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace qm {
namespace {

// Writes to a file descriptor through a fixed buffer of its own, so that a
// report costs one system call per buffer-full, not one per fragment.
// Write errors (a closed pipe, a full disk) are not reported: the viewer
// has nothing useful to do about them.
class FdSink : public Sink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  ~FdSink() override { flush(); }

  void write(std::string_view bytes) override {
    if (bytes.size() >= sizeof buffer_ - used_) {
      flush();
      if (bytes.size() >= sizeof buffer_) {
        write_all(bytes.data(), bytes.size());
        return;
      }
    }
    std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }

  void flush() override {
    write_all(buffer_, used_);
    used_ = 0;
  }

 private:
  void write_all(const char* p, size_t n) {
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        return;
      }
      p += w;
      n -= static_cast<size_t>(w);
    }
  }

  int fd_;
  size_t used_ = 0;
  char buffer_[1 << 16];
};

}  // namespace

Sink& standard_output_sink() {
  static FdSink sink(STDOUT_FILENO);
  return sink;
}

Sink& standard_error_sink() {
  static FdSink sink(STDERR_FILENO);
  return sink;
}

}  // namespace qm
