// The body's lines of the report: name and price, frame, engine,
// durability and armour, then weight, reaction and movement (one summary
// line at level 1, every term of the three at level 2 or more).
#pragma once

#include <cstdint>

#include "unitfile/unit_record.h"

namespace qm {

// unit is the report's working copy, its total weight, reaction and
// movement already computed; nothing is printed below level 1.
void print_body_section(const UnitRecord& unit, std::int16_t body_detail, std::int16_t mctl,
                        std::int16_t mc_bonus, std::int16_t thrust_count);

}  // namespace qm
