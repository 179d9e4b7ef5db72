#include "report/weapons_detailed.h"

#include <string>
#include <string_view>

#include "report/band_code.h"
#include "report/weapon_rows.h"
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

// The rest of the first line: hit codes, figures, the shield's columns
// and the first ten attribute bytes. The figures of fixed width go in
// through one LineBuilder a line, as "%*d" writes them, without a format
// to read: the table has more of them than any other part of the report.
void append_first_line(std::string& row, const WeaponSlot& slot, const WeaponFigures& w) {
  row += ' ';
  append_hit_codes(row, slot);
  LineBuilder line(row);
  line.put(' ');
  line.integer(slot.breakage, -2).integer(slot.ammo, 3);
  append_number_or_dashes(line, slot.attack, 4);
  append_number_or_dashes(line, slot.move, 2);
  append_number_or_dashes(line, slot.c_rating, 3);
  line.integer(slot.armor, 3);
  if (w.shield_value) {
    line.integer(slot.guard, 3).integer(slot.price, 6).integer(*w.shield_value, 6);
  } else {
    line.text(" --").integer(slot.price, 6).text("    --");
  }
  line.put(' ');
  // Counted in bytes: a double-byte character at bytes 10 and 11 is split
  // between the two lines.
  line.text(substring(text_or_empty(slot.attributes), 1, 10));
  line.put('\n');
  line.flush();
}

// The second line: the mount as stored under 箇所 (its length shifts what
// follows), penetration codes, figures and attribute bytes 11 to 18.
void append_second_line(std::string& row, const WeaponSlot& slot, const WeaponFigures& w) {
  row.append(20, ' ');
  row += text_or_null(slot.mount);
  row += ' ';
  append_penetration_codes(row, slot);
  LineBuilder line(row);
  line.integer(slot.aim, 2).integer(slot.uses, 4);
  append_number_or_dashes(line, slot.rounds, 4);
  append_number_or_dashes(line, slot.s_rating, 5);
  line.text(slot.bc != 0 ? std::string_view(" ○"_sj) : std::string_view(" ×"_sj));
  line.integer(w.detailed_hit_taken, 3).integer(slot.weight, 4);
  if (w.low_weight) {
    line.put('>');
    line.integer(*w.low_weight, 3);
  } else {
    line.text("    ");
  }
  if (w.flow_value) {
    line.integer(*w.flow_value, 4);
  } else {
    line.text("  --");
  }
  line.put(' ');
  line.text(substring(text_or_empty(slot.attributes), 11, 8));
  line.put('\n');
  line.flush();
}

}  // namespace

void print_weapons_detailed(
    const UnitRecord& unit, const Figures& figures, Sink& out,
    OutOfMemory& /*memory: running out throws, and print_report tells it*/) {
  out.write(kHeader);
  TableTotals totals = for_each_weapon_row(
      unit, figures, WeaponsTable::kDetailed, 24,
      [&](const WeaponSlot& slot, const WeaponFigures& weapon, std::string& row) {
        // Room for both lines at once, each as wide as the rule but for
        // the mount's length, instead of growing a piece at a time.
        row.reserve(2 * kRule.size() + text_or_null(slot.mount).size() +
                    text_or_empty(slot.attributes).size());
        append_first_line(row, slot, weapon);
        append_second_line(row, slot, weapon);
        out.write(kRule);
        out.write(row);
      });
  out.write(kRule);
  std::string total;
  LineBuilder line(total);
  line.text("総合防御率:"_sj).integer(totals.defense, 0).text("% 総合被弾率:"_sj);
  line.integer(totals.hit_taken, 0).text("%\n");
  line.flush();
  out.write(total);
}

}  // namespace qm
