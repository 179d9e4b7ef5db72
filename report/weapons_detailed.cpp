#include "report/weapons_detailed.h"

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
    "Weapon                   命中率    壊 弾 攻 移 Ｃ 甲 防   Ｃｒ   排 属性\n"
    "                    箇所 貫通力    目 使 回    Ｓ BC 被 重H>重L  流\n"_sj;

constexpr std::string_view kRule =
    "------------------------ --------- -- -- --- -  - -- -- ------- --- -----------\n";

// The name column: 24 bytes, or 22 and 受 for a weapon that parries.
std::optional<std::string> name_column(const AttributeMarks& marks, std::string_view name) {
  if (!marks.parry) return fit_to_width(24, name);
  std::optional<std::string> fitted = fit_to_width(22, name);
  if (fitted) fitted->append(kParryMark);
  return fitted;
}

// The rest of the first line: hit codes, figures, the shield's columns
// and the first ten attribute bytes.
void append_first_line(std::string& row, const UnitRecord& unit, const WeaponSlot& slot,
                       const AttributeMarks& marks, std::int16_t md_level_bonus) {
  row += ' ';
  append_hit_codes(row, slot);
  append_format(row, " %-2d%3d", slot.breakage, slot.ammo);
  append_number_or_dashes(row, slot.attack, 4);
  append_number_or_dashes(row, slot.move, 2);
  append_number_or_dashes(row, slot.c_rating, 3);
  append_format(row, "%3d", slot.armor);
  if (marks.shield) {
    append_format(row, "%3d%6d%6d", slot.guard, slot.price,
                  shield_value(unit, marks, md_level_bonus));
  } else {
    append_format(row, " --%6d    --", slot.price);
  }
  row += ' ';
  // Counted in bytes: a double-byte character at bytes 10 and 11 is split
  // between the two lines.
  row += substring(text_or_empty(slot.attributes), 1, 10);
  row += '\n';
}

// The second line: the mount as stored under 箇所 (its length shifts what
// follows), penetration codes, figures and attribute bytes 11 to 18.
void append_second_line(std::string& row, const UnitRecord& unit, const WeaponSlot& slot,
                        const AttributeMarks& marks) {
  row.append(20, ' ');
  row += text_or_null(slot.mount);
  row += ' ';
  append_penetration_codes(row, slot);
  append_format(row, "%2d%4d", slot.aim, slot.uses);
  append_number_or_dashes(row, slot.rounds, 4);
  append_number_or_dashes(row, slot.s_rating, 5);
  row += slot.bc != 0 ? std::string_view(" ○"_sj) : std::string_view(" ×"_sj);
  append_format(row, "%3d%4d", detailed_hit_taken(slot, marks), slot.weight);
  if (marks.low_weight) {
    append_format(row, ">%3d", low_weight(slot));
  } else {
    row += "    ";
  }
  if (marks.flow) {
    append_format(row, "%4d", flow_value(unit));
  } else {
    row += "  --";
  }
  row += ' ';
  row += substring(text_or_empty(slot.attributes), 11, 8);
  row += '\n';
}

}  // namespace

void print_weapons_detailed(const UnitRecord& unit, std::int16_t md_level_bonus) {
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
    append_first_line(*row, unit, slot, marks, md_level_bonus);
    append_second_line(*row, unit, slot, marks);
    out().write(kRule);
    out().write(*row);

    if (marks.shield) defense_total = static_cast<std::int16_t>(defense_total + slot.guard);
    hit_taken_total =
        static_cast<std::int16_t>(hit_taken_total + detailed_hit_taken(slot, marks));
  }
  out().write(kRule);
  out().write(format("総合防御率:%d%% 総合被弾率:%d%%\n"_sj.c_str(), defense_total,
                     hit_taken_total));
}

}  // namespace qm
