// The mechanic's line of the report, with the level and the control
// modifier it gives, and the unit's development funds.
#pragma once

#include "report/section.h"

namespace qm {

// Every level from 1 up prints the same.
void print_mechanic_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                            Sink& out, OutOfMemory& memory);

}  // namespace qm
