// One combat unit as a unit data file describes it. Member names and order
// follow the file: see the loader for where each one is read from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// A Shift-JIS byte string that the file may leave absent: a string field
// without any double quote reads as absent, which is not the same as the
// empty string that "" gives.
using Text = std::optional<std::string>;

// In comparisons and searches an absent string counts as empty.
inline std::string_view text_or_empty(const Text& t) {
  return t ? std::string_view(*t) : std::string_view();
}

// Through a "%s" conversion an absent string prints as "(null)".
inline std::string_view text_or_null(const Text& t) {
  return t ? std::string_view(*t) : std::string_view("(null)");
}

constexpr int kBands = 9;
constexpr int kSlots = 10;  // 0 to 5 weapons, 6 to 9 melee attacks
constexpr int kWeaponSlots = 6;

struct WeaponSlot {
  Text name;
  Text mount;
  Text attributes;
  std::int16_t s_03 = 0;
  std::int16_t uses = 0;
  std::array<std::int16_t, kBands> hit{};
  std::array<std::int16_t, kBands> penetration{};
  std::int16_t breakage = 0;
  std::int16_t attack = 0;
  std::int16_t rounds = 0;
  std::int16_t move = 0;
  std::int16_t armor = 0;
  std::int16_t s_28 = 0;
  std::int16_t s_29 = 0;
  std::int16_t guard = 0;
  std::int16_t bc = 0;
  std::int16_t weight = 0;
  std::int16_t price = 0;
  std::int16_t hit_bonus = 0;
  std::int16_t s_35 = 0;
  std::int16_t c_rating = 0;
  std::int16_t s_rating = 0;
  Text s_38;
  std::int16_t ammo = 0;
  std::int16_t aim = 0;

  bool operator==(const WeaponSlot&) const = default;
};

struct UnitRecord {
  std::int32_t mech_price = 0;
  std::int32_t cash = 0;
  Text spare_02_1;
  Text spare_03_1;
  std::int16_t total_weight = 0;
  Text pilot_name;
  std::int16_t pilot_age = 0;
  Text pilot_gender;
  std::int16_t pilot_hit = 0;
  std::int16_t pilot_evade = 0;
  std::int16_t pilot_escape = 0;
  std::int16_t wins = 0;
  std::int16_t battles = 0;
  std::int16_t kills = 0;
  Text spare_06_1;
  Text spare_07_1;
  Text spare_08_1;
  Text frame_name;
  std::int16_t frame_evade = 0;
  std::int16_t spare_54_1 = 0;
  std::int16_t frame_weight = 0;
  std::int16_t spare_09_4 = 0;
  std::int16_t head_durability = 0;
  std::int16_t arm_durability = 0;
  std::int16_t spare_09_7 = 0;
  std::int16_t leg_durability = 0;
  std::int16_t spare_09_9 = 0;
  std::int16_t torso_durability = 0;
  std::int16_t spare_10_1 = 0;
  std::int16_t spare_10_2 = 0;
  std::int16_t spare_10_3 = 0;
  std::int16_t spare_10_4 = 0;
  std::int16_t spare_10_5 = 0;
  std::int16_t spare_10_6 = 0;
  Text computer_name;
  std::int16_t computer_level = 0;
  std::int16_t spare_11_3 = 0;
  std::int16_t computer_weight = 0;
  Text spare_11_5;
  Text spare_12_1;
  Text md_name;
  std::int16_t spare_11_7 = 0;
  std::int16_t md_attack = 0;
  std::int16_t md_defense = 0;
  std::int16_t spare_11_10 = 0;
  Text engine_name;
  std::int16_t engine_weight = 0;
  std::int16_t spare_13_3 = 0;
  std::int16_t engine_output = 0;
  Text spare_14_1;
  std::int16_t armor_head = 0;
  std::int16_t armor_torso = 0;
  std::int16_t armor_right_arm = 0;
  std::int16_t armor_left_arm = 0;
  std::int16_t armor_right_leg = 0;
  std::int16_t armor_left_leg = 0;
  std::int16_t spare_14_8 = 0;
  std::int16_t armor_unit_weight = 0;
  Text sensor_name;
  std::int16_t spare_15_2 = 0;
  std::int16_t sensor_weight = 0;
  std::int16_t sensor_attack = 0;
  std::int16_t sensor_defense = 0;
  Text spare_15_6;
  Text thruster_name;
  std::int16_t thruster_bonus = 0;
  std::int16_t mover_hit = 0;
  std::int16_t mover_evade = 0;
  std::int16_t mover_weight = 0;
  std::int16_t spare_16_6 = 0;
  Text escape_pod_name;
  std::int16_t escape_pod_bonus = 0;
  std::int16_t escape_pod_weight = 0;
  std::int16_t spare_17_4 = 0;
  std::array<WeaponSlot, kSlots> slots{};
  std::int16_t spare_46_1 = 0;
  std::int16_t spare_46_2 = 0;
  std::int16_t spare_46_3 = 0;
  std::int16_t spare_46_4 = 0;
  std::int16_t spare_46_5 = 0;
  std::int16_t spare_46_6 = 0;
  std::int16_t plan_defensive_move = 0;
  std::int16_t plan_offensive_move = 0;
  std::int16_t plan_static_attack = 0;
  Text amplifier_name;
  std::int16_t amplifier_bonus = 0;
  std::int16_t turbo_weight = 0;
  std::int16_t spare_49_4 = 0;
  std::int16_t spare_49_5 = 0;
  Text mech_name;
  Text spare_51_1;
  std::int16_t reaction = 0;
  std::int16_t movement = 0;
  Text spare_53_1;
  Text spare_59_1;
  Text mechanic_name;
  std::int32_t mechanic_level = 0;
  Text spare_59_4;
  Text spare_60_1;
  Text spare_61_1;
  Text spare_62_1;
  Text spare_63_1;
  Text spare_64_1;
  Text spare_65_1;
  Text spare_66_1;

  bool operator==(const UnitRecord&) const = default;
};

}  // namespace qm
