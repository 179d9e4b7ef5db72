// Where output goes. Everything qmview writes, the banner, the status
// lines, the report and the out-of-memory message, is written to a sink
// that the writer is given, so that a run can be converted (--utf8),
// captured (tests, the library entry point) or thrown away without
// touching the code that writes.
#pragma once

#include <string_view>

namespace qm {

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write(std::string_view bytes) = 0;
  // Pushes buffered bytes to where they go. Called at the end of each
  // report and before anything is written to the other stream.
  virtual void flush() {}
  // A file name as the system gave it. Its bytes are text like any other
  // unless the sink converts text: then the sink decides how the system's
  // names read (Utf8Sink).
  virtual void write_name(std::string_view name) { write(name); }
};

}  // namespace qm
