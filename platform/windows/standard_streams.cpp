#include "platform/standard_streams.h"

#include <cstring>
#include <windows.h>

#include "platform/dos_text_sink.h"

namespace qm {
namespace {

// Writes to a standard handle through a buffer of its own, one WriteFile
// per buffer-full. Write errors (a closed pipe, a full disk) are not
// reported: the viewer has nothing useful to do about them.
class HandleSink : public Sink {
 public:
  explicit HandleSink(DWORD which) : which_(which) {}
  ~HandleSink() override { flush(); }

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
  void write_all(const char* p, std::size_t n) {
    // Looked up each time: a program started without a console has no
    // standard handles, and its writes go nowhere.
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
  std::size_t used_ = 0;
  char buffer_[1 << 16];
};

}  // namespace

// Both streams are text streams, as on the console of the DOS line: each
// line feed goes out as CR LF. A CR in front of it is not looked at, so a
// "\r\n" in the text goes out as "\r\r\n", as it did there.
Sink& standard_output_sink() {
  static HandleSink handle(STD_OUTPUT_HANDLE);
  static DosTextSink sink(handle);
  return sink;
}

Sink& standard_error_sink() {
  static HandleSink handle(STD_ERROR_HANDLE);
  static DosTextSink sink(handle);
  return sink;
}

}  // namespace qm
