// Where output goes. Everything qmview writes, the banner, the status
// lines, the report and the out-of-memory message, is written to a sink
// that the writer is given, so that a run can be converted (--utf8),
// captured (tests, the library entry point) or thrown away without
// touching the code that writes.
#pragma once

#include <string>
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
  // The system's code (platform/system_error.h) for the first write that
  // failed on the way to where the bytes go, or 0 while none has. A sink
  // whose write failed drops whatever is written after it.
  virtual int write_error() const { return 0; }
  // True when every line feed written goes on as CR LF (a Windows text
  // stream), so that text whose lines must end in CR LF wherever it goes
  // (CSV) is written with line feeds alone.
  virtual bool adds_carriage_returns() const { return false; }
};

// Keeps what is written, in `text`: for gathering output to convert it,
// to write it at once or to return it.
class StringSink : public Sink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Drops what is written: where nobody is to be told.
class NullSink : public Sink {
 public:
  void write(std::string_view) override {}
};

}  // namespace qm
