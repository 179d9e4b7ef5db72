/*
 * Turns a weapon slot's attribute text and a few of the unit's numbers into the figures the
 * weapons tables show. attribute_marks reads the text once into an AttributeMarks, and the shield
 * and hit-taken formulas work from those marks instead of reading the text again. Sums are made in
 * int and cut to 16 bits on return, and no state is kept between calls.
 */
#include "report/weapon_values.h"

#include "sjis/chars.h"
#include "sjis/strings.h"

namespace qm {
namespace {

// The code of a double-byte character, as char_code_at gives it.
constexpr std::uint16_t code_of(std::string_view character) {
  // Without the unsigned casts a byte such as 97 could turn negative and spoil the code; 流 (97 AC)
  // must give 0x97AC. The character has to be two bytes long.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(character[0]) << 8 |
                                    static_cast<unsigned char>(character[1]));
}

}  // namespace

AttributeMarks attribute_marks(const WeaponSlot& slot) {
  const std::string_view attributes = text_or_empty(slot.attributes);
  AttributeMarks marks;
  bool white = false;
  bool thrown = false;
  for (std::size_t pos = 0; pos < attributes.size(); pos = next_char(attributes, pos)) {
    // A lead byte that ends the text is half a character, and ends it.
    if (is_lead_byte(static_cast<unsigned char>(attributes[pos])) && pos + 1 == attributes.size()) {
      break;
    }
    switch (char_code_at(attributes, pos)) {
      case code_of(kPreciseMark): marks.precise = true; break;
      case code_of(kParryMark): marks.parry = true; break;
      case code_of(kShieldMark): marks.shield = true; break;
      case code_of(kFlowMark): marks.flow = true; break;
      case code_of("Ｍ"_sj):
      case code_of("Ｒ"_sj):
      case code_of("Ｇ"_sj): marks.low_weight = true; break;
      case code_of("白"_sj): white = true; break;
      case code_of("投"_sj): thrown = true; break;
      case code_of("推"_sj): ++marks.thrusts; break;
      default: break;
    }
  }
  // Decided after the loop because the two may stand in either order, with others between them.
  if (white && thrown) marks.low_weight = true;
  return marks;
}

std::int16_t flow_value(const UnitRecord& unit, std::int16_t reaction) {
  return static_cast<std::int16_t>(3 * unit.computer_level + reaction / 4 + unit.pilot_evade +
                                   unit.md_defense + 5);
}

std::int16_t shield_value(const UnitRecord& unit, const AttributeMarks& marks,
                          std::int16_t reaction, std::int16_t md_level_bonus) {
  int value = 3 * unit.computer_level + 30 + reaction / 4 + md_level_bonus + unit.pilot_evade +
              unit.md_defense;
  if (marks.precise) value += 30;
  return static_cast<std::int16_t>(value);
}

std::int16_t detailed_hit_taken(const WeaponSlot& slot, const AttributeMarks& marks) {
  std::int16_t taken = slot.guard;
  // Doubling comes before halving: a guard of 5 with both marks goes 10, then 5. Halving first
  // would lose the odd point and give 4.
  if (marks.parry) taken = static_cast<std::int16_t>(2 * taken);
  if (marks.shield) taken = static_cast<std::int16_t>(taken / 2);
  return taken;
}

std::int16_t compact_hit_taken(const WeaponSlot& slot, const AttributeMarks& marks) {
  // The shield is tested first, so 盾受 with a guard of 5 gives 2, not 10.
  if (marks.shield) return static_cast<std::int16_t>(slot.guard / 2);
  if (marks.parry) return static_cast<std::int16_t>(2 * slot.guard);
  return slot.guard;
}

std::int16_t low_weight(const WeaponSlot& slot) {
  return static_cast<std::int16_t>(slot.weight / 4);
}

}  // namespace qm
