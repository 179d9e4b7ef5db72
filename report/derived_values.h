// The figures the data file does not hold, worked out once per report
// before its first line.
#pragma once

#include <cstdint>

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

DerivedValues compute_derived_values(const UnitRecord& unit);

}  // namespace qm
