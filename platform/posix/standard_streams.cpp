#include "platform/standard_streams.h"

#include <cerrno>
#include <unistd.h>

#include "platform/buffered_sink.h"

namespace qm {
namespace {

class FdSink : public BufferedSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  ~FdSink() override { flush(); }

 private:
  void write_through(const char* p, std::size_t n) override {
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        return;
      }
      p += w;
      n -= static_cast<std::size_t>(w);
    }
  }

  int fd_;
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
