// The program's one output path. Everything qmview writes, the banner, the
// status lines, the report and the out-of-memory message, goes through the
// two sinks here, so that a whole run can be converted (--utf8) or
// captured (tests) without touching the code that writes.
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
};

// Keeps everything written, for tests and for text built whole.
class StringSink : public Sink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Swallows everything; for fuzzing and benchmarks.
class NullSink : public Sink {
 public:
  void write(std::string_view) override {}
};

struct Output {
  Sink* out;  // standard output: the report
  Sink* err;  // standard error: banner, status lines, messages
};

// The sinks in force. At start they are the process's standard output and
// standard error.
Output& output();
inline Sink& out() { return *output().out; }
inline Sink& err() { return *output().err; }

// Writes to standard error go out at once; the report on standard output
// is buffered and flushed first, so the two streams interleave in order
// when they share a terminal or a file.
inline void write_err(std::string_view bytes) {
  output().out->flush();
  output().err->write(bytes);
  output().err->flush();
}

// Puts other sinks in force for the life of the object.
class ScopedOutput {
 public:
  ScopedOutput(Sink& out, Sink& err) : saved_(output()) {
    output() = Output{&out, &err};
  }
  ~ScopedOutput() { output() = saved_; }
  ScopedOutput(const ScopedOutput&) = delete;
  ScopedOutput& operator=(const ScopedOutput&) = delete;

 private:
  Output saved_;
};

}  // namespace qm
