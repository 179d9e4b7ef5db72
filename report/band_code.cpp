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

// The codes are gathered first and appended at once: a character at a
// time, the string checks its room and ends itself nine times over.
void append_hit_codes(std::string& row, const WeaponSlot& slot) {
  char codes[kBands];
  for (int b = 0; b < kBands; ++b) codes[b] = band_code(hit_band(slot.hit[b], slot.hit_bonus));
  row.append(codes, kBands);
}

void append_penetration_codes(std::string& row, const WeaponSlot& slot) {
  char codes[kBands];
  for (int b = 0; b < kBands; ++b) codes[b] = band_code(slot.penetration[b]);
  row.append(codes, kBands);
}

}  // namespace qm
