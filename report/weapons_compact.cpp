#include "report/weapons_compact.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/output.h"
#include "report/band_code.h"
#include "report/weapon_values.h"
#include "sjis/fit.h"
#include "sjis/format.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {
namespace {

constexpr std::string_view kHeader =
    "Weapon        箇所 命中率    貫通力   目壊   弾数 攻 回移ＣＳBC甲 重 防 被  Cr\n"
    "------------------ --------- --------- - -  ----- -- -- - - - - - -- -- -- ----\n"_sj;

// The name column: 14 bytes, or 12 and 受 for a weapon that parries.
std::optional<std::string> name_column(const AttributeMarks& marks, std::string_view name) {
  if (!marks.parry) return fit_to_width(14, name);
  std::optional<std::string> fitted = fit_to_width(12, name);
  if (fitted) fitted->append(kParryMark);
  return fitted;
}

// Everything after the name: the mount as stored (its length shifts what
// follows), the band codes and the figures.
void append_after_name(std::string& row, const WeaponSlot& slot, const AttributeMarks& marks) {
  row += text_or_empty(slot.mount);
  row += ' ';
  append_hit_codes(row, slot);
  row += ' ';
  append_penetration_codes(row, slot);
  append_format(row, "%2d%2d%4d", slot.aim, slot.breakage, slot.ammo);
  if (slot.uses > 1) {
    append_format(row, "*%-2d", slot.uses);
  } else {
    row += "   ";
  }
  append_number_or_dashes(row, slot.attack, 3);
  append_number_or_dashes(row, slot.rounds, 3);
  append_number_or_dashes(row, slot.move, 2);
  append_number_or_dashes(row, slot.c_rating, 2);
  append_number_or_dashes(row, slot.s_rating, 2);
  row += slot.bc != 0 ? " O" : " X";
  append_format(row, "%2d%3d", slot.armor, slot.weight);
  if (marks.shield) {
    append_format(row, "%3d%3d", slot.guard, compact_hit_taken(slot, marks));
  } else {
    append_format(row, " --%3d", compact_hit_taken(slot, marks));
  }
  append_format(row, "%5d", slot.price);
  row += '\n';
}

}  // namespace

void print_weapons_compact(const UnitRecord& unit) {
  out().write(kHeader);
  std::int16_t defense_total = 0;
  std::int16_t hit_taken_total = 0;
  for (int i = 0; i < kWeaponSlots; ++i) {
    const WeaponSlot& slot = unit.slots[i];
    // When memory runs out for either name it has been reported, and the
    // slot is skipped like one without a weapon.
    std::optional<std::string> name = trim_trailing_blanks(text_or_empty(slot.name));
    if (!name || name->empty()) continue;
    const AttributeMarks marks = attribute_marks(slot);
    std::optional<std::string> row = name_column(marks, *name);
    if (!row) continue;
    append_after_name(*row, slot, marks);
    out().write(*row);

    if (marks.shield) defense_total = static_cast<std::int16_t>(defense_total + slot.guard);
    hit_taken_total =
        static_cast<std::int16_t>(hit_taken_total + compact_hit_taken(slot, marks));
  }
  out().write(format("総合防御率:%d%% 総合被弾率:%d%%\n"_sj.c_str(), defense_total,
                     hit_taken_total));
}

}  // namespace qm
