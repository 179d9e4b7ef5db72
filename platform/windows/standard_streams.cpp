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
  void write_through(const char* p, std::size_t n) override {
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
