// The pilot's lines of the report: name, age and gender, the battle
// record and, at level 2 or more, the win and destruction rates.
#pragma once

#include <cstdint>

#include "unitfile/unit_record.h"

namespace qm {

// unit is the report's working copy; nothing is printed below level 1.
void print_pilot_section(const UnitRecord& unit, std::int16_t pilot_detail);

}  // namespace qm
