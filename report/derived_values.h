// The formulas behind the unit's figures (report/figures.h) that take more
// than a line: 16-bit results, every sum and product keeping its low 16
// bits.
#pragma once

#include <cstdint>
#include <string_view>

#include "unitfile/unit_record.h"

namespace qm {

// Two terms of the total weight that the body section shows on their own:
// the armour points of the six parts times the armour's unit weight, and
// the weights of the six weapon slots (melee attacks weigh nothing).
std::int16_t armor_weight(const UnitRecord& unit);
std::int16_t weapon_weight(const UnitRecord& unit);

// The mechanic's control modifier: the fourth root of a tenth of the
// level's magnitude, with the level's sign.
std::int16_t mechanic_control(std::int32_t mechanic_level);

// Ten times the number after the first L, Ｌ, l or ｌ of the MD's name
// (ＭＤ－Ｌ３ gives 30); 0 when there is no such letter.
std::int16_t level_bonus_from_md_name(std::string_view md_name);

}  // namespace qm
