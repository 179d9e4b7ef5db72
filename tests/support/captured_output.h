// Runs code with a test's own standard output and standard error, and
// gives what it wrote to each.
#pragma once

#include <string>
#include <utility>

#include "app/run_output.h"
#include "platform/out_of_memory.h"
#include "platform/sink.h"

namespace qm {

// The sinks a test hands the code it runs, and the out-of-memory message
// writing to them as the program's does.
struct Streams {
  StringSink out;
  StringSink err;
  OutOfMemory memory{out, err, kOutOfMemoryWords};
};

struct CapturedOutput {
  std::string out;
  std::string err;
};

template <typename F>
CapturedOutput capture_output(F&& code) {
  Streams streams;
  std::forward<F>(code)(streams);
  return {std::move(streams.out.text), std::move(streams.err.text)};
}

}  // namespace qm
