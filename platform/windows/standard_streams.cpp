#include "platform/standard_streams.h"

#include <windows.h>

#include "platform/buffered_sink.h"
#include "platform/dos_text_sink.h"

namespace qm {
namespace {

// One WriteFile per buffer-full to a standard handle.
class HandleSink : public BufferedSink {
 public:
  explicit HandleSink(DWORD which) : which_(which) {}
  ~HandleSink() override { flush(); }

 private:
  int write_through(const char* p, std::size_t n) override {
    // Looked up each time: a program started without a console has no
    // standard handles, and its writes go nowhere, as it was started to.
    HANDLE handle = GetStdHandle(which_);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return 0;
    while (n > 0) {
      DWORD chunk = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
      DWORD written = 0;
      if (!WriteFile(handle, p, chunk, &written, nullptr)) {
        return static_cast<int>(GetLastError());
      }
      // A write that takes nothing and gives no error would loop forever.
      if (written == 0) return ERROR_WRITE_FAULT;
      p += written;
      n -= written;
    }
    return 0;
  }

  DWORD which_;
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

// WriteFile has reported every error already: closing a handle tells
// nothing more.
int close_standard_output() {
  standard_output_sink().flush();
  return 0;
}

}  // namespace qm
