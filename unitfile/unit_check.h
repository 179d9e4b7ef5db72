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
//
// A finding is an error or a warning, by one rule. An error is a field
// the viewer reads as something other than what the file plainly says: a
// shifted field, a stray quote, a number with bytes after it, in
// full-width digits or out of its member's range (it wraps), an end mark
// inside the data, a character lost on the way from UTF-8. A warning is a
// form the viewer reads as meant, though the game's own tools may not:
// an empty field (an absent text, a number read as 0), UTF-8, a
// byte-order mark, line ends other than CR LF, no line end at the end, a
// line end inside a string, bytes after the 367th field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/out_of_memory.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/input_text.h"
#include "unitfile/unit_loader.h"

namespace qm {

enum class Level { kError, kWarning };

struct Finding {
  int line = 0;
  int field = 0;
  // English, plain ASCII but for full-width digits that it quotes as the
  // file has them.
  std::string message;
  Level level = Level::kError;

  bool operator==(const Finding&) const = default;
};

// "error" or "warning".
std::string_view level_name(Level level);

// The findings for the text, ordered by line and field; none for a file
// that keeps to the layout. Reads no further than the viewer does (up to
// the 367th field) and one byte past it.
// A field that memory runs out for is told to memory (when given) and
// ends the check with a finding that says so.
// `reading`, when given, is how the text was read (complete by the time a
// field beyond ASCII is read): each field that holds a character read as
// kReplacementMark gets a finding.
std::vector<Finding> check_unit(DosTextReader& in, OutOfMemory* memory = nullptr,
                                const InputReading* reading = nullptr);

// What the way a file was read tells (unitfile/input_text.h): UTF-8, how
// it was known, a byte-order mark, Shift-JIS that is well-formed UTF-8
// too. At 0:0, the whole file, and the mark at 1:1; they come before the
// layout's findings. The characters lost are told by check_unit, each at
// its field.
std::vector<Finding> reading_findings(const InputReading& reading, InputEncoding encoding);

// These two read the file as the loader does with the encoding given:
// the reading's findings, then those of the text.
std::vector<Finding> check_unit_bytes(std::string_view bytes, OutOfMemory* memory = nullptr,
                                      InputEncoding encoding = InputEncoding::kAuto);

// The check of a named file, or why there is none: a file that cannot be
// opened or read to its end gives the viewer nothing to show. The file is
// read as the loader reads it with the encoding given: the reading's
// findings come first, then those of the text.
struct FileCheck {
  LoadFailure failure = LoadFailure::kNone;  // kNone, kCannotOpen, kCannotRead
  int system_error = 0;                      // the system's code for a failure
  std::vector<Finding> findings;             // none after a failure
};

FileCheck check_unit_file(const std::string& name, OutOfMemory* memory = nullptr,
                          InputEncoding encoding = InputEncoding::kAuto);
// The same for a file already open.
FileCheck check_unit_file(std::unique_ptr<ByteFile> file, OutOfMemory* memory = nullptr,
                          InputEncoding encoding = InputEncoding::kAuto);

}  // namespace qm
