// The action lines of the report: the total modifiers to hit, to evade and
// to escape (one line at level 1, every term at level 2 or more), and the
// pilot's action plan.
#pragma once

#include "report/section.h"

namespace qm {

// Nothing is printed below level 1.
void print_action_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                          Sink& out, OutOfMemory& memory);

}  // namespace qm
