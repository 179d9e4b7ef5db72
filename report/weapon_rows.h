// The rows of both weapons tables: which slots they list, their name
// column and their totals, in one place for /W1 and /W2 alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/out_of_memory.h"
#include "report/figures.h"
#include "sjis/fit.h"
#include "sjis/literal.h"
#include "sjis/strings.h"
#include "unitfile/unit_record.h"

namespace qm {

// For each slot the table lists (figures.weapons[i].listed), in slot
// order, starts the row with the name column: the name without its
// trailing blanks fitted to name_width bytes, or to two fewer and 受 for a
// weapon that parries. Then append_rest(slot, weapon, row) completes the
// row and writes it. When memory runs out for the fitted name it throws
// std::bad_alloc, as memory running out anywhere else in the table does.
// Gives the totals of the rows.
template <typename AppendRest>
TableTotals for_each_weapon_row(const UnitRecord& unit, const Figures& figures, WeaponsTable table,
                                std::int16_t name_width, AppendRest append_rest) {
  TableTotals totals = table_totals(figures, table);
  // One row for every slot, whose room serves again.
  std::string row;
  for (int i = 0; i < kWeaponSlots; ++i) {
    const WeaponSlot& slot = unit.slots[i];
    const WeaponFigures& weapon = figures.weapons[i];
    if (!weapon.listed) continue;
    // The name without its trailing blanks, as a view: fitting copies it.
    std::string_view name = text_or_empty(slot.name);
    name = name.substr(0, trimmed_length(name));
    // Memory running out throws: a row left out would leave the table and
    // its totals other than the unit's, so the report stops there instead
    // (print_report tells it).
    fit_to_width_into(row, weapon.parry ? static_cast<std::int16_t>(name_width - 2) : name_width,
                      name);
    if (weapon.parry) row.append("受"_sj);
    append_rest(slot, weapon, row);
  }
  return totals;
}

}  // namespace qm
