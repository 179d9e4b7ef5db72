// Writing a UnitRecord as a unit data file, in the layout load_unit reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sink.h"
#include "unitfile/unit_record.h"

namespace qm {

// A string of the record that the file cannot hold: one with a NUL byte,
// which ends a field where it stands, or the byte 0x1A, which ends the
// whole file there. A record read from a file never has one.
struct SaveError {
  std::string_view member;  // "pilot_name", or "name" of a slot
  int slot = -1;            // the slot the member belongs to; -1 for the record's own
  std::string message;      // "slots[2].name holds the byte 0x1A, ..."
};

// Writes the 67 lines of the file to the sink, each ending with a line
// feed; wrap the sink in a DosTextSink for the CR LF of the file itself.
// The dropped fifth field of line 59 is written as 0, and the members the
// file does not hold (the melee slots' names, mount, attributes and aim)
// are not written. A record with a string the file cannot hold is not
// written at all (the first such string is given), since it would load
// back as another record. Write errors are the sink's.
[[nodiscard]] std::optional<SaveError> save_unit(const UnitRecord& unit, Sink& out);

// Whether a text, written between double quotes, reads back as itself
// rather than ending its field early: the opening quote puts the reader
// inside a quoted stretch, each quote of the text switches it, and every
// comma and line feed of the text must find it inside; the closing quote
// must leave it outside, which a lone lead byte at the end prevents by
// taking that quote as its second byte. So `a"b"c` and `a""b,c` read
// back, `a"b,c"d` and `a"b` do not.
bool text_reads_back(std::string_view text);

// The bytes of the whole file as it goes to the disk: save_unit's lines,
// each ending with CR LF, into `bytes`. The error, and no bytes, when
// save_unit refuses the record.
[[nodiscard]] std::optional<SaveError> unit_file_bytes(const UnitRecord& unit, std::string& bytes);

}  // namespace qm
