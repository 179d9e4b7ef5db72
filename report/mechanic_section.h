// The mechanic's line of the report, with the level and the control
// modifier it gives, and the unit's development funds.
#pragma once

#include <cstdint>

#include "unitfile/unit_record.h"

namespace qm {

// unit is the report's working copy; mctl its control modifier. Every level
// from 1 up prints the same, so the level is not passed.
void print_mechanic_section(const UnitRecord& unit, std::int16_t mctl);

}  // namespace qm
