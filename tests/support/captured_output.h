// Runs code with standard output and standard error captured.
#pragma once

#include <string>
#include <utility>

#include "platform/output.h"

namespace qm {

struct CapturedOutput {
  std::string out;
  std::string err;
};

template <typename F>
CapturedOutput capture_output(F&& code) {
  StringSink out_sink;
  StringSink err_sink;
  {
    ScopedOutput scoped(out_sink, err_sink);
    std::forward<F>(code)();
  }
  return {std::move(out_sink.text), std::move(err_sink.text)};
}

}  // namespace qm
