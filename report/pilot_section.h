// The pilot's lines of the report: name, age and gender, the battle
// record and, at level 2 or more, the win and destruction rates.
#pragma once

#include "report/section.h"

namespace qm {

// Nothing is printed below level 1.
void print_pilot_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                         Sink& out, OutOfMemory& memory);

}  // namespace qm
