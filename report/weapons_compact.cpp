/*
 * Prints a header, one line for each listed weapon and a line of totals. for_each_weapon_row
 * starts the row with the name and passes it to a callback, which has append_after_name add the
 * other columns and then writes it. The totals are the return value of that walk, so their line
 * comes last.
 */
#include "report/weapons_compact.h"

#include <string>
#include <string_view>

#include "report/band_code.h"
#include "report/weapon_rows.h"
#include "sjis/fit.h"
#include "sjis/format.h"
#include "sjis/literal.h"

namespace qm {
namespace {

constexpr std::string_view kHeader =
    "Weapon        箇所 命中率    貫通力   目壊   弾数 攻 回移ＣＳBC甲 重 防 被  Cr\n"
    "------------------ --------- --------- - -  ----- -- -- - - - - - -- -- -- ----\n"_sj;

// Everything after the name: the mount as stored (its length shifts what
// follows), the band codes and the figures.
void append_after_name(std::string& row, const WeaponSlot& slot, const WeaponFigures& w) {
  row += text_or_empty(slot.mount);
  row += ' ';
  append_hit_codes(row, slot);
  row += ' ';
  append_penetration_codes(row, slot);
  append_format(row, "%2d%2d%4d", slot.aim, slot.breakage, slot.ammo);
  // Both branches add three bytes, so that the columns after them stay in place: 2 uses give "*2 "
  // and 12 give "*12".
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
  // Guard is shown for shields alone, but the hit taken for every row; a shield with guard 5 gives
  // "  5  2".
  if (w.shield) {
    append_format(row, "%3d%3d", slot.guard, w.compact_hit_taken);
  } else {
    append_format(row, " --%3d", w.compact_hit_taken);
  }
  append_format(row, "%5d", slot.price);
  row += '\n';
}

}  // namespace

void print_weapons_compact(const UnitRecord& unit, const Figures& figures, Sink& out,
                           OutOfMemory& /*memory: running out throws, and print_report tells it*/) {
  out.write(kHeader);
  TableTotals totals = for_each_weapon_row(
      unit, figures, WeaponsTable::kCompact, 14,
      [&](const WeaponSlot& slot, const WeaponFigures& weapon, std::string& row) {
        append_after_name(row, slot, weapon);
        // The row must be written here, since its string is used again for the next weapon.
        out.write(row);
      });
  out.write(
      format("総合防御率:%d%% 総合被弾率:%d%%\n"_sj.c_str(), totals.defense, totals.hit_taken));
}

}  // namespace qm
