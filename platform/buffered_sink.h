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
  static constexpr std::size_t kBufferSize = 1 << 16;

  void write(std::string_view bytes) override;
  void flush() override;
  // The first error write_through gave. From then on nothing more is
  // handed to the system: what follows a lost stretch would only make a
  // file that looks whole.
  int write_error() const override { return error_; }

 protected:
  // Hands all n bytes to the system: gives 0 when they were written, or
  // the system's code for the error that stopped it (a full disk, a
  // closed pipe or stream, a device error).
  // A class that defines it calls flush() in its own destructor, while the
  // call can still reach it.
  virtual int write_through(const char* bytes, std::size_t n) = 0;

 private:
  void hand_over(const char* bytes, std::size_t n);

  int error_ = 0;
  std::size_t used_ = 0;
  char buffer_[kBufferSize];
};

}  // namespace qm
