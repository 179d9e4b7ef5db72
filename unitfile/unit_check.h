// Checking a unit data file against its 67-line, 367-field layout.
//
// The loader counts fields, not lines, and never complains: a missing
// comma or a stray quote shifts every later field without a word. The
// check reads the file with the loader's own reader and tells, place by
// place, where the file departs from the layout and what the viewer will
// make of it.
//
// Places are a line and a field of that line, both from 1. Lines count
// line feeds as an editor does; fields count from the start of a line,
// and a line end inside the quotes of a string does not start a new
// count. After a line with too few or too many fields, each later line is
// checked against the layout's line of the same number (less the line
// ends inside strings), so one slip gives one finding, and the message
// tells how far it shifts what the viewer reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sjis/out_of_memory.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/unit_loader.h"

namespace qm {

struct Finding {
  int line = 0;
  int field = 0;
  std::string message;  // English, plain ASCII

  bool operator==(const Finding&) const = default;
};

// The findings for the text, ordered by line and field; none for a file
// that keeps to the layout. Reads no further than the viewer does (up to
// the 367th field) and one byte past it.
// A field that memory runs out for is told to memory (when given) and
// ends the check with a finding that says so.
std::vector<Finding> check_unit(DosTextReader& in, OutOfMemory* memory = nullptr);

std::vector<Finding> check_unit_bytes(std::string_view bytes, OutOfMemory* memory = nullptr);

// The check of a named file, or why there is none: a file that cannot be
// opened or read to its end gives the viewer nothing to show.
struct FileCheck {
  LoadFailure failure = LoadFailure::kNone;  // kNone, kCannotOpen, kCannotRead
  int system_error = 0;                      // the system's code for a failure
  std::vector<Finding> findings;             // none after a failure
};

FileCheck check_unit_file(const std::string& name, OutOfMemory* memory = nullptr);
// The same for a file already open.
FileCheck check_unit_file(std::unique_ptr<ByteFile> file, OutOfMemory* memory = nullptr);

}  // namespace qm
