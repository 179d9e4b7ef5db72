// The weapons table at /W1: one line a weapon.
#pragma once

#include "report/section.h"

namespace qm {

void print_weapons_compact(const UnitRecord& unit, const Figures& figures, Sink& out,
                           OutOfMemory& memory);

}  // namespace qm
