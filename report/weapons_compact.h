// The weapons table at /W1: one line a weapon.
#pragma once

#include "unitfile/unit_record.h"

namespace qm {

// unit is the report's working copy.
void print_weapons_compact(const UnitRecord& unit);

}  // namespace qm
