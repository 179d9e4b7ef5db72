#include "report/derived_values.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "sjis/chars.h"
#include "sjis/literal.h"
#include "sjis/strings.h"
#include "unitfile/number.h"

namespace qm {
namespace {

// The low 16 bits as a signed value: what the game's 16-bit sums keep.
std::int16_t low16(long long value) { return static_cast<std::int16_t>(value); }

// Truncation toward zero of a square root; exact for the perfect squares
// that mark the steps of the modifier.
long long truncated_sqrt(long long value) {
  return static_cast<long long>(std::sqrt(static_cast<double>(value)));
}

}  // namespace

std::int16_t mechanic_control(std::int32_t mechanic_level) {
  // The magnitude in 64 bits, so that the most negative level has one too:
  // -2147483648 gives -121, the mirror of the largest level.
  long long magnitude = std::llabs(static_cast<long long>(mechanic_level));
  long long root = truncated_sqrt(truncated_sqrt(magnitude / 10));
  return low16(mechanic_level > 0 ? root : -root);
}

std::int16_t armor_weight(const UnitRecord& u) {
  std::int16_t points =
      low16(static_cast<long long>(u.armor_head) + u.armor_torso + u.armor_right_arm +
            u.armor_left_arm + u.armor_right_leg + u.armor_left_leg);
  return low16(static_cast<long long>(points) * u.armor_unit_weight);
}

std::int16_t weapon_weight(const UnitRecord& u) {
  long long sum = 0;
  for (int i = 0; i < kWeaponSlots; ++i) sum += u.slots[i].weight;
  return low16(sum);
}

std::int16_t level_bonus_from_md_name(std::string_view md_name) {
  std::size_t letter = find_any_char(md_name, "LＬlｌ"_sj);
  if (letter == npos) return 0;
  std::size_t after = next_char(md_name, letter);
  if (after >= md_name.size()) return 0;
  // Full-width digits and signs become ASCII; only the leading number of
  // the converted text counts, however long the name is, read as the
  // file's number fields are.
  std::string rest = to_half_width(md_name.substr(after));
  auto level = static_cast<std::uint32_t>(read_number(rest));
  return low16(static_cast<long long>(level * 10u));
}

}  // namespace qm
