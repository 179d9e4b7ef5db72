// The action lines of the report: the total modifiers to hit, to evade and
// to escape (one line at level 1, every term at level 2 or more), and the
// pilot's action plan.
#pragma once

#include <cstdint>

#include "unitfile/unit_record.h"

namespace qm {

// unit is the report's working copy, its reaction already computed;
// nothing is printed below level 1.
void print_action_section(const UnitRecord& unit, std::int16_t action_detail);

}  // namespace qm
