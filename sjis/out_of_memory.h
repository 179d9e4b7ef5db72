// The one way the program reports that memory ran out:
// "メモリが足りません！: <the system's text for the error>\n" on standard
// error, as perror would. It allocates nothing, so it works at the moment
// an allocation has just failed.
//
// What each part does once memory has run out and it has been reported:
//   read_field,           gives nothing (FieldReader: false, the member as it
//   FieldReader           was); reading goes on after what was read of the
//                         field
//   read_unit             the rest of the run of lines the field was in
//                         keeps its initial values, and the load goes on
//                         with the next run, so the file still gives a record
//   load_unit             no record, and no message of its own, when the
//                         record or the file's buffers cannot be made; the
//                         run loop writes the file's 読み込みエラー line
//   trim_trailing_blanks, gives nothing; the caller leaves out what the
//   fit_to_width,         text was for: the equipment item, the weapon row
//   cut_at_punctuation
//   print_report          any other failure abandons the report where it
//                         stands, without its closing separator
//   the run loop          a failure outside those while a file is handled
//                         (its status line) gives up that file, and the run
//                         goes on with the next; one outside every file
//                         (reading the options) ends the run. Either way,
//                         and after any report above, the exit status is 1
#pragma once

namespace qm {

void report_out_of_memory();

// How many times memory has been reported to have run out in this process.
int out_of_memory_reports();

}  // namespace qm
