// Telling that memory ran out: "<words>: <the system's text for the
// error>\n" on the error sink, as perror would, after the output sink has
// been flushed, so that the two interleave in order where they share a
// terminal or a file. It allocates nothing, so it works at the moment an
// allocation has just failed. The words come from the caller: the program
// says "メモリが足りません！".
//
// A part that gives something up when memory runs out is handed one (or
// null: then nobody is told) and reports once for what it gave up:
//   read_field,           gives nothing (FieldReader: false, the member as it
//   FieldReader           was); reading goes on after what was read of the
//                         field
//   read_unit             the rest of the run of lines the field was in
//                         keeps its initial values, and the load goes on
//                         with the next run, so the file still gives a record
//   load_unit             no record, and no message of its own, when the
//                         record or the file's buffers cannot be made; the
//                         driver writes the file's 読み込みエラー line
//   trim_trailing_blanks, gives nothing; the caller leaves out what the
//   fit_to_width,         text was for: the equipment item, the weapon row
//   cut_at_punctuation
//   print_report          any other failure abandons the report where it
//                         stands, without its closing separator
//   the per-file driver   a failure outside those while a file is handled
//                         (its status line) gives up that file, and the run
//                         goes on with the next; one outside every file
//                         (reading the options) ends the run. Either way,
//                         and after any report above, the exit status is 1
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
