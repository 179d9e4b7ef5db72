// What every section of the report is: a function of the unit as loaded,
// its figures (report/figures.h), the section's level (1 or 2: the report
// leaves a section out at 0 and gives 2 for anything above) and where it
// writes. A section that leaves out an item because memory ran out for it
// tells memory, and goes on; any other bad_alloc is let through to the
// report, which ends there.
#pragma once

#include <cstdint>

#include "platform/sink.h"
#include "report/figures.h"
#include "sjis/out_of_memory.h"
#include "unitfile/unit_record.h"

namespace qm {

using PrintSection = void (*)(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                              Sink& out, OutOfMemory& memory);

}  // namespace qm
