// Telling that memory ran out: "<words>: <the system's text for the
// error>\n" on the error sink, as perror would, after the output sink has
// been flushed, so that the two interleave in order where they share a
// terminal or a file. It allocates nothing, so it works at the moment an
// allocation has just failed. The words come from the caller: the program
// says "メモリが足りません！".
//
// A part that gives something up when memory runs out is handed one (or
// null: then nobody is told) and reports once for what it gave up; what
// each part gives up is HACKING.md's table "When memory runs out".
#pragma once

#include <string_view>

#include "platform/sink.h"

namespace qm {

class OutOfMemory {
 public:
  OutOfMemory(Sink& out, Sink& err, std::string_view words) : out_(out), err_(err), words_(words) {}
  OutOfMemory(const OutOfMemory&) = delete;
  OutOfMemory& operator=(const OutOfMemory&) = delete;

  void report();

  // How many times it has been told.
  int reports() const { return reports_; }

 private:
  Sink& out_;
  Sink& err_;
  std::string_view words_;
  int reports_ = 0;
};

// Reports when there is someone to tell.
inline void report_out_of_memory(OutOfMemory* memory) {
  if (memory != nullptr) memory->report();
}

}  // namespace qm
