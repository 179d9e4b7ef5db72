// A sink that gathers what is written in a fixed buffer of its own and
// hands it to the system a buffer-full at a time, so that a report costs
// one system call per 64 KiB, not one per fragment. Each system supplies
// the call (platform/posix, platform/windows).
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/sink.h"

namespace qm {

class BufferedSink : public Sink {
 public:
  void write(std::string_view bytes) override;
  void flush() override;

 protected:
  // Hands n bytes to the system. Write errors (a closed pipe, a full disk)
  // are not reported: the viewer has nothing useful to do about them.
  // A class that defines it calls flush() in its own destructor, while the
  // call can still reach it.
  virtual void write_through(const char* bytes, std::size_t n) = 0;

 private:
  std::size_t used_ = 0;
  char buffer_[1 << 16];
};

}  // namespace qm
