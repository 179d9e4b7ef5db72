// Loading a unit data file into a UnitRecord.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sjis/out_of_memory.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/unit_record.h"

namespace qm {

// Loads the named file. Null when the file cannot be opened (missing, a
// directory, not readable) or memory runs out; nothing is reported then,
// the caller says which file failed. Malformed content is no failure: a
// short file leaves the missing fields empty, and fields after the 367th
// are not read.
// A field that memory ran out for is told to memory (when given) and the
// load goes on.
std::unique_ptr<UnitRecord> load_unit(const std::string& name, OutOfMemory* memory = nullptr);

// The same from the bytes of a file held in memory.
std::unique_ptr<UnitRecord> load_unit_from_bytes(std::string_view bytes,
                                                 OutOfMemory* memory = nullptr);

// Fills a record from DOS text, field by field in the order of the layout
// (unitfile/unit_layout.h), and gives the melee slots their names and fixed
// values.
void read_unit(UnitRecord& unit, DosTextReader& in, OutOfMemory* memory = nullptr);

// Ends a record that load_unit gave, with every string it owns.
void release_unit(std::unique_ptr<UnitRecord> unit);

}  // namespace qm
