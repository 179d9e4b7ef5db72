// Where a run writes: its standard output and standard error (each
// converted to UTF-8 when --utf8 asks for it) and who tells that memory
// ran out. The run loop makes it from the sinks it is given and hands it
// to everything it calls.
#pragma once

#include <string_view>

#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "sjis/literal.h"

namespace qm {

// The words of the out-of-memory message.
inline constexpr std::string_view kOutOfMemoryWords = "メモリが足りません！"_sj;

struct RunOutput {
  Sink& out;  // the report, --check findings, JSON, --help
  Sink& err;  // the banner, status lines, messages
  OutOfMemory& memory;
  // Standard error is a terminal: a person reads it, and gets the hints
  // of app/hints.h.
  bool hints = false;
  // Standard output is a terminal this many columns wide: a table fits
  // it. 0 for a pipe or a file.
  int out_width = 0;
};

// Writes to standard error go out at once; what is buffered for standard
// output is flushed first, so the two streams interleave in order when
// they share a terminal or a file.
inline void write_err(RunOutput& io, std::string_view bytes) {
  io.out.flush();
  io.err.write(bytes);
  io.err.flush();
}

}  // namespace qm
