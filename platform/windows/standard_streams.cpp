#include "platform/standard_streams.h"

#include <cstring>
#include <windows.h>

namespace qm {
namespace {

// Writes to a standard handle in text mode, as the console programs of the
// DOS line wrote: every line feed goes out as CR LF. A CR already in front
// of it is not looked at, so "\r\n" in the text becomes "\r\r\n", as it did
// there. The bytes go out through a buffer of our own, one WriteFile per
// buffer-full. Write errors (a closed pipe, a full disk) are not reported:
// the viewer has nothing useful to do about them.
class HandleSink : public Sink {
 public:
  explicit HandleSink(DWORD which) : which_(which) {}
  ~HandleSink() override { flush(); }

  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      std::size_t lf = bytes.find('\n');
      if (lf == std::string_view::npos) {
        append(bytes);
        return;
      }
      append(bytes.substr(0, lf));
      append("\r\n");
      bytes.remove_prefix(lf + 1);
    }
  }

  void flush() override {
    write_all(buffer_, used_);
    used_ = 0;
  }

 private:
  void append(std::string_view bytes) {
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

  void write_all(const char* p, size_t n) {
    // The handle is looked up each time: it may be absent (a program
    // started without a console) and the write then goes nowhere.
    HANDLE handle = GetStdHandle(which_);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    while (n > 0) {
      DWORD chunk = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
      DWORD written = 0;
      if (!WriteFile(handle, p, chunk, &written, nullptr) || written == 0) {
        return;
      }
      p += written;
      n -= written;
    }
  }

  DWORD which_;
  size_t used_ = 0;
  char buffer_[1 << 16];
};

}  // namespace

Sink& standard_output_sink() {
  static HandleSink sink(STD_OUTPUT_HANDLE);
  return sink;
}

Sink& standard_error_sink() {
  static HandleSink sink(STD_ERROR_HANDLE);
  return sink;
}

}  // namespace qm
