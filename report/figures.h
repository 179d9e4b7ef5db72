// Every figure the report works out from a unit, computed once per unit
// before its first line. The sections, the weapons tables and the JSON
// writer read them from here and never from the record's own total
// weight, reaction and movement, which the file may hold wrong.
//
// They are 16-bit figures as the game keeps them: every sum and product
// keeps its low 16 bits, and integer division truncates toward zero.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "report/action_totals.h"
#include "unitfile/unit_record.h"

namespace qm {

// The two weapons tables add up different hit-taken values.
enum class WeaponsTable { kCompact, kDetailed };

// What the weapons tables show of a weapon slot besides its own fields.
struct WeaponFigures {
  // Its name holds more than blanks: the tables list it, JSON describes it.
  bool listed = false;
  bool parry = false;                        // 受
  bool shield = false;                       // 盾
  std::int16_t compact_hit_taken = 0;        // 被 at /W1
  std::int16_t detailed_hit_taken = 0;       // 被 at /W2
  std::optional<std::int16_t> flow_value;    // for a 流 weapon
  std::optional<std::int16_t> shield_value;  // for a shield
  std::optional<std::int16_t> low_weight;    // where 重L applies
};

// The last line of a weapons table: 総合防御率 and 総合被弾率.
struct TableTotals {
  std::int16_t defense = 0;    // the guard of the listed shields
  std::int16_t hit_taken = 0;  // the hit taken of every listed slot

  bool operator==(const TableTotals&) const = default;
};

struct Figures {
  std::int16_t mctl = 0;           // the mechanic's control modifier
  std::int16_t armor_weight = 0;   // the armour points times their unit weight
  std::int16_t weapon_weight = 0;  // the six weapon slots
  std::int16_t total_weight = 0;
  std::int16_t mc_bonus = 0;  // 5 for an MC frame
  std::int16_t reaction = 0;
  std::int16_t thrust_count = 0;  // 推 in the weapon slots' attributes
  std::int16_t dexterity = 0;     // reaction / 20 + 1, movement's first term
  std::int16_t movement = 0;
  std::int16_t md_level_bonus = 0;  // ten times the MD's level number
  std::int32_t funds = 0;           // the body's price and the cash, 32 bits
  ActionTotals action;
  std::array<WeaponFigures, kWeaponSlots> weapons{};
  TableTotals compact_totals;
  TableTotals detailed_totals;
};

Figures compute_figures(const UnitRecord& unit);

// The weapon slots' figures and the tables' totals, which depend on the
// unit only through its fields, its reaction and the MD's level bonus.
void compute_weapon_figures(const UnitRecord& unit, Figures& figures);

// What one listed slot adds to a table's totals; a table that cannot show
// the slot's row takes it off again, so that its totals add up its rows.
TableTotals table_share(const WeaponSlot& slot, const WeaponFigures& weapon, WeaponsTable table);

inline const TableTotals& table_totals(const Figures& figures, WeaponsTable table) {
  return table == WeaponsTable::kCompact ? figures.compact_totals : figures.detailed_totals;
}

}  // namespace qm
