// The unit's total modifiers to hit, to evade and to escape, and the two
// terms that the hit and evasion totals share.
#pragma once

#include <cstdint>

#include "unitfile/unit_record.h"

namespace qm {

struct ActionTotals {
  std::int16_t dex = 0;      // reaction / 4, truncated toward zero
  std::int16_t com = 0;      // 3 x the computer's level
  std::int16_t hit = 0;      // pilot + DEX + COM + MD + mover + sensor
  std::int16_t evasion = 0;  // the same defence terms, and the frame's
  std::int16_t escape = 0;   // pilot + escape pod
};

// reaction is the computed one (report/figures.h). The MD's level bonus
// takes no part in these totals.
ActionTotals compute_action_totals(const UnitRecord& unit, std::int16_t reaction);

}  // namespace qm
