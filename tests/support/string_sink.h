// Sinks for tests: one that keeps what is written, one that drops it.
#pragma once

#include <string>
#include <string_view>

#include "platform/sink.h"

namespace qm {

class StringSink : public Sink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

class NullSink : public Sink {
 public:
  void write(std::string_view) override {}
};

}  // namespace qm
