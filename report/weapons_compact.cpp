#include "report/weapons_compact.h"

namespace qm {

void print_weapons_compact(const UnitRecord&) {
  // Comes with the weapons tables' own work.
}

}  // namespace qm
