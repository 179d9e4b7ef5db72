// The weapons table at /W2 and above: two lines a weapon.
#pragma once

#include "report/section.h"

namespace qm {

void print_weapons_detailed(const UnitRecord& unit, const Figures& figures, Sink& out,
                            OutOfMemory& memory);

}  // namespace qm
