#include "report/weapons_detailed.h"

namespace qm {

void print_weapons_detailed(const UnitRecord&, std::int16_t) {
  // Comes with the weapons tables' own work.
}

}  // namespace qm
