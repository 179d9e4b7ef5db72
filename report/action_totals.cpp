#include "report/action_totals.h"

namespace qm {

ActionTotals compute_action_totals(const UnitRecord& u, std::int16_t reaction) {
  // Sums keep their low 16 bits, as the game's do.
  auto low16 = [](long long v) { return static_cast<std::int16_t>(v); };
  ActionTotals t;
  t.dex = low16(reaction / 4);  // -7 gives -1: C++ division truncates
  t.com = low16(3LL * u.computer_level);
  t.hit = low16(static_cast<long long>(u.pilot_hit) + t.dex + t.com + u.md_attack + u.mover_hit +
                u.sensor_attack);
  t.evasion = low16(static_cast<long long>(u.pilot_evade) + t.dex + t.com + u.md_defense +
                    u.mover_evade + u.sensor_defense + u.frame_evade);
  t.escape = low16(static_cast<long long>(u.pilot_escape) + u.escape_pod_bonus);
  return t;
}

}  // namespace qm
