/*
 * Works out a unit's figures from its record in one pass whose order matters. The weights give the
 * total weight, that and the engine output give the reaction, and the reaction with the MD's level
 * bonus feeds the weapon slots. The slots in turn hand back the thrust count that movement needs.
 * Intermediate results travel in the Figures being filled, so a step moved ahead of its inputs
 * would read their zero defaults without any error.
 */
#include "report/figures.h"

#include <string_view>

#include "report/derived_values.h"
#include "report/weapon_values.h"
#include "sjis/chars.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {
namespace {

// The low 16 bits as a signed value: what the game's 16-bit sums keep.
std::int16_t low16(long long value) { return static_cast<std::int16_t>(value); }

// The optional values stay empty without their mark, which keeps "does not apply" apart from a
// computed zero. A slot without a name gets figures too; leaving it out of the totals is the
// caller's part.
WeaponFigures weapon_figures(const UnitRecord& u, const WeaponSlot& slot,
                             const AttributeMarks& marks, std::int16_t reaction,
                             std::int16_t md_level_bonus) {
  WeaponFigures w;
  w.listed = trimmed_length(text_or_empty(slot.name)) > 0;
  w.parry = marks.parry;
  w.shield = marks.shield;
  w.detailed_hit_taken = detailed_hit_taken(slot, marks);
  w.compact_hit_taken = compact_hit_taken(slot, marks);
  if (marks.flow) w.flow_value = flow_value(u, reaction);
  if (marks.shield) w.shield_value = shield_value(u, marks, reaction, md_level_bonus);
  if (marks.low_weight) w.low_weight = low_weight(slot);
  return w;
}

}  // namespace

// Guard counts only under the shield mark, and the same in both tables; only the hit taken depends
// on the table.
TableTotals table_share(const WeaponSlot& slot, const WeaponFigures& weapon, WeaponsTable table) {
  TableTotals share;
  if (weapon.shield) share.defense = slot.guard;
  share.hit_taken =
      table == WeaponsTable::kCompact ? weapon.compact_hit_taken : weapon.detailed_hit_taken;
  return share;
}

// Needs f.reaction and f.md_level_bonus set beforehand. The totals start from zero here, so a
// repeated call on the same Figures does not add up twice.
void compute_weapon_figures(const UnitRecord& u, Figures& f) {
  f.compact_totals = TableTotals();
  f.detailed_totals = TableTotals();
  long long thrusts = 0;
  for (int i = 0; i < kWeaponSlots; ++i) {
    const WeaponSlot& slot = u.slots[i];
    const AttributeMarks marks = attribute_marks(slot);
    // Counted before the test for a name, so a nameless slot's thrusts still reach the movement.
    thrusts += marks.thrusts;
    WeaponFigures& w = f.weapons[i] = weapon_figures(u, slot, marks, f.reaction, f.md_level_bonus);
    if (!w.listed) continue;
    for (WeaponsTable table : {WeaponsTable::kCompact, WeaponsTable::kDetailed}) {
      TableTotals share = table_share(slot, w, table);
      TableTotals& totals = table == WeaponsTable::kCompact ? f.compact_totals : f.detailed_totals;
      // Wraps after every addition: 32767 + 1 becomes -32768. Taking a share off with the same
      // wrap restores the earlier total exactly.
      totals.defense = low16(totals.defense + share.defense);
      totals.hit_taken = low16(totals.hit_taken + share.hit_taken);
    }
  }
  f.thrust_count = low16(thrusts);
}

Figures compute_figures(const UnitRecord& u) {
  Figures f;
  f.mctl = mechanic_control(u.mechanic_level);
  f.armor_weight = armor_weight(u);
  f.weapon_weight = weapon_weight(u);
  // Widening the first term makes the whole sum long long, so it is cut to 16 bits once, at the
  // end.
  f.total_weight = low16(static_cast<long long>(f.armor_weight) + u.frame_weight +
                         u.computer_weight + u.engine_weight + u.sensor_weight + u.mover_weight +
                         u.escape_pod_weight + f.weapon_weight + u.turbo_weight);

  // Only the full-width ／ＭＣ marks an MC frame.
  f.mc_bonus = find_substring(text_or_empty(u.frame_name), "／ＭＣ"_sj) != npos ? 5 : 0;

  // With an output of 0 there is nothing to divide by: reaction and movement keep 0, and dexterity
  // comes out as 1.
  if (u.engine_output != 0) {
    // Divide first, then scale, then truncate toward zero: 150 / 400 gives
    // 37.5 and a penalty of 37. The penalty fits 32 bits (at most
    // 32768 * 100); the sum keeps 16 bits like every other.
    double ratio = static_cast<double>(f.total_weight) / static_cast<double>(u.engine_output);
    auto penalty = static_cast<long long>(ratio * 100.0);
    // With mctl 2, an MC frame and a weight half the output: 100 + 2 + 5 - 50 = 57.
    f.reaction = low16(100LL + f.mctl + f.mc_bonus - penalty);
  }
  f.md_level_bonus = level_bonus_from_md_name(text_or_empty(u.md_name));

  // The thrust count comes with the weapon slots' figures.
  compute_weapon_figures(u, f);
  // Integer division: a reaction of 57 gives 2 + 1 = 3, and one of -19 gives 0 + 1 = 1.
  f.dexterity = low16(f.reaction / 20 + 1);
  if (u.engine_output != 0) {
    f.movement =
        low16(static_cast<long long>(f.reaction / 20) + f.thrust_count + u.thruster_bonus + 1);
  }

  // Added as unsigned because signed overflow is undefined; 2147483647 + 1 wraps to -2147483648.
  f.funds = static_cast<std::int32_t>(static_cast<std::uint32_t>(u.mech_price) +
                                      static_cast<std::uint32_t>(u.cash));
  f.action = compute_action_totals(u, f.reaction);
  return f;
}

}  // namespace qm
