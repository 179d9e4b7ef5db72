#include "platform/standard_streams.h"

#include <unistd.h>
#include <cerrno>

#include "platform/buffered_sink.h"

namespace qm {
namespace {

class FdSink : public BufferedSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  ~FdSink() override { flush(); }

  // Flushes and closes the descriptor; gives the close's own error.
  int close() {
    flush();
    if (fd_ < 0) return 0;
    int fd = fd_;
    fd_ = -1;
    // A descriptor that was never open (qmview >&-) cannot fail to close
    // anything written: every write to it has failed already. After EINTR
    // the descriptor is closed all the same.
    if (::close(fd) != 0 && errno != EBADF && errno != EINTR) return errno;
    return 0;
  }

 private:
  int write_through(const char* p, std::size_t n) override {
    if (fd_ < 0) return EBADF;
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // No system writes nothing without saying why; should one, the
      // bytes are lost all the same.
      if (w == 0) return EIO;
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    return 0;
  }

  int fd_;
};

FdSink& output_sink() {
  static FdSink sink(STDOUT_FILENO);
  return sink;
}

}  // namespace

Sink& standard_output_sink() { return output_sink(); }

Sink& standard_error_sink() {
  static FdSink sink(STDERR_FILENO);
  return sink;
}

int close_standard_output() { return output_sink().close(); }

}  // namespace qm
