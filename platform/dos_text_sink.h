// Writing DOS text: every line feed goes on to the sink beneath as CR LF,
// the line end of the unit data file.
#pragma once

#include <string_view>

#include "platform/sink.h"

namespace qm {

class DosTextSink : public Sink {
 public:
  explicit DosTextSink(Sink& to) : to_(to) {}

  void write(std::string_view bytes) override {
    std::size_t start = 0;
    for (std::size_t lf; (lf = bytes.find('\n', start)) != bytes.npos; start = lf + 1) {
      to_.write(bytes.substr(start, lf - start));
      to_.write("\r\n");
    }
    to_.write(bytes.substr(start));
  }
  void flush() override { to_.flush(); }
  int write_error() const override { return to_.write_error(); }
  bool adds_carriage_returns() const override { return true; }

 private:
  Sink& to_;
};

}  // namespace qm
