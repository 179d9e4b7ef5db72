// The weapons table at /W2 and above: two lines a weapon.
#pragma once

#include <cstdint>

#include "unitfile/unit_record.h"

namespace qm {

// unit is the report's working copy, its reaction already computed.
void print_weapons_detailed(const UnitRecord& unit, std::int16_t md_level_bonus);

}  // namespace qm
