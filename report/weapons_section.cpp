/*
 * Chooses the weapons table by level: 2 or higher prints the detailed one, exactly 1 the compact
 * one, and anything lower prints nothing.
 */
#include "report/section.h"

#include "report/weapons_compact.h"
#include "report/weapons_detailed.h"

namespace qm {

void print_weapons_section(const UnitRecord& unit, const Figures& figures, std::int16_t level,
                           Sink& out, OutOfMemory& memory) {
  if (level >= 2) {
    print_weapons_detailed(unit, figures, out, memory);
  } else if (level == 1) {
    print_weapons_compact(unit, figures, out, memory);
  }
}

}  // namespace qm
