#include "report/weapon_values.h"

#include "sjis/chars.h"
#include "sjis/strings.h"

namespace qm {

bool has_attribute(const WeaponSlot& slot, std::string_view character) {
  return find_any_char(text_or_empty(slot.attributes), character) != npos;
}

std::int16_t flow_value(const UnitRecord& unit) {
  return static_cast<std::int16_t>(3 * unit.computer_level + unit.reaction / 4 +
                                   unit.pilot_evade + unit.md_defense + 5);
}

std::int16_t shield_value(const UnitRecord& unit, const WeaponSlot& slot,
                          std::int16_t md_level_bonus) {
  int value = 3 * unit.computer_level + 30 + unit.reaction / 4 + md_level_bonus +
              unit.pilot_evade + unit.md_defense;
  if (has_attribute(slot, kPreciseMark)) value += 30;
  return static_cast<std::int16_t>(value);
}

std::int16_t detailed_hit_taken(const WeaponSlot& slot) {
  std::int16_t taken = slot.guard;
  if (has_attribute(slot, kParryMark)) taken = static_cast<std::int16_t>(2 * taken);
  if (has_attribute(slot, kShieldMark)) taken = static_cast<std::int16_t>(taken / 2);
  return taken;
}

std::int16_t compact_hit_taken(const WeaponSlot& slot) {
  if (has_attribute(slot, kShieldMark)) return static_cast<std::int16_t>(slot.guard / 2);
  if (has_attribute(slot, kParryMark)) return static_cast<std::int16_t>(2 * slot.guard);
  return slot.guard;
}

std::int16_t low_weight(const WeaponSlot& slot) {
  return static_cast<std::int16_t>(slot.weight / 4);
}

bool has_low_weight(const WeaponSlot& slot) {
  std::string_view attributes = text_or_empty(slot.attributes);
  return find_any_char(attributes, "ＭＲＧ"_sj) != npos ||
         contains_all_chars("白投"_sj, attributes);
}

}  // namespace qm
