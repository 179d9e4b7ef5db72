#include "report/band_code.h"

namespace qm {

char band_code(std::int16_t value) {
  if (value <= -48) return '?';
  if (value <= 9) return static_cast<char>('0' + value);
  if (value <= 35) return static_cast<char>('A' + (value - 10));
  return 'Z';
}

std::int16_t hit_band(std::int16_t hit, std::int16_t hit_bonus) {
  if (hit == 0) return 0;
  return static_cast<std::int16_t>(hit + hit_bonus / 10);
}

void append_hit_codes(std::string& row, const WeaponSlot& slot) {
  for (std::int16_t hit : slot.hit) row += band_code(hit_band(hit, slot.hit_bonus));
}

void append_penetration_codes(std::string& row, const WeaponSlot& slot) {
  for (std::int16_t penetration : slot.penetration) row += band_code(penetration);
}

}  // namespace qm
