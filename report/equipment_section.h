// The equipment lines of the report: computer, MD unit, reaction
// amplifier, thruster, sensor and escape pod, two to a line, each with its
// values in brackets.
#pragma once

#include "report/section.h"

namespace qm {

// Every level from 1 up prints the same; nothing is printed below 1.
void print_equipment_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                             Sink& out, OutOfMemory& memory);

}  // namespace qm
