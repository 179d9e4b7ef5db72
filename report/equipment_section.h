// The equipment lines of the report: computer, MD unit, reaction
// amplifier, thruster, sensor and escape pod, two to a line, each with its
// values in brackets.
#pragma once

#include <cstdint>

#include "unitfile/unit_record.h"

namespace qm {

// unit is the report's working copy; every level from 1 up prints the
// same, nothing is printed below 1.
void print_equipment_section(const UnitRecord& unit, std::int16_t equipment_detail);

}  // namespace qm
