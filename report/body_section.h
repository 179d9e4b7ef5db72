// The body's lines of the report: name and price, frame, engine,
// durability and armour, then weight, reaction and movement (one summary
// line at level 1, every term of the three at level 2 or more).
#pragma once

#include "report/section.h"

namespace qm {

// Nothing is printed below level 1.
void print_body_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                        Sink& out, OutOfMemory& memory);

}  // namespace qm
