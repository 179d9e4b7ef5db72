// The weapons section of the report: the compact table at level 1, the
// detailed one at level 2.
#pragma once

#include "report/section.h"

namespace qm {

// Nothing is printed below level 1.
void print_weapons_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                           Sink& out, OutOfMemory& memory);

}  // namespace qm
