// Writing a UnitRecord as a unit data file, in the layout load_unit reads.
#pragma once

#include "platform/sink.h"
#include "unitfile/unit_record.h"

namespace qm {

// Writes the 67 lines of the file to the sink, each ending with a line
// feed; wrap the sink in a DosTextSink for the CR LF of the file itself.
// The dropped fifth field of line 59 is written as 0, and the members the
// file does not hold (the melee slots' names, mount, attributes and aim)
// are not written.
void save_unit(const UnitRecord& unit, Sink& out);

}  // namespace qm
