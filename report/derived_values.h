// The figures the data file does not hold, worked out once per report
// before its first line.
//
// They are 16-bit figures as the game keeps them: every sum and product
// keeps its low 16 bits, and integer division truncates toward zero.
#pragma once

#include <cstdint>
#include <string_view>

#include "unitfile/unit_record.h"

namespace qm {

struct DerivedValues {
  std::int16_t mctl = 0;            // the mechanic's control modifier
  std::int16_t total_weight = 0;    // computed; replaces the file's value
  std::int16_t mc_bonus = 0;        // 5 for an MC frame
  std::int16_t reaction = 0;        // computed; replaces the file's value
  std::int16_t thrust_count = 0;    // 推 in the weapon slots' attributes
  std::int16_t movement = 0;        // computed; replaces the file's value
  std::int16_t md_level_bonus = 0;  // ten times the MD's level number
};

// Each value may build on the ones before it, in the order of the struct.
DerivedValues compute_derived_values(const UnitRecord& unit);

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
