/*
 * Maps a member of the unit file to the heading it is grouped under, and lists those headings in
 * order. The record's own members are looked up by name in one table, while slot members get their
 * heading from the slot number. The order list is built from the same table and the same slot
 * function, so the two agree on spelling.
 */
#include "report/member_groups.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {
namespace {

// Both views point at string literals, which last as long as the program.
struct Group {
  std::string_view name;
  std::vector<std::string_view> members;
};

// The record's own members by group, groups in the report's order; the
// slots (weapons, melee attacks) and the spare fields follow.
const std::vector<Group>& record_groups() {
  // Built on the first call and then kept, so the returned reference stays valid.
  static const std::vector<Group> groups = {
      {"パイロット・戦績",
       {"pilot_name", "pilot_age", "pilot_gender", "pilot_hit", "pilot_evade", "pilot_escape",
        "battles", "wins", "kills"}},
      {"メカニック", {"mechanic_name", "mechanic_level"}},
      {"ＱＭ開発資金", {"cash"}},
      {"機体", {"mech_name", "mech_price", "total_weight", "reaction", "movement"}},
      {"フレーム",
       {"frame_name", "frame_evade", "frame_weight", "head_durability", "torso_durability",
        "arm_durability", "leg_durability"}},
      {"エンジン", {"engine_name", "engine_weight", "engine_output"}},
      {"装甲",
       {"armor_head", "armor_torso", "armor_right_arm", "armor_left_arm", "armor_right_leg",
        "armor_left_leg", "armor_unit_weight"}},
      {"コンピュータ", {"computer_name", "computer_level", "computer_weight"}},
      {"Ｍ  Ｄ", {"md_name", "md_attack", "md_defense"}},
      {"センサー", {"sensor_name", "sensor_weight", "sensor_attack", "sensor_defense"}},
      {"推進機", {"thruster_name", "thruster_bonus", "mover_hit", "mover_evade", "mover_weight"}},
      {"反応増幅装置", {"amplifier_name", "amplifier_bonus", "turbo_weight"}},
      {"脱出機", {"escape_pod_name", "escape_pod_bonus", "escape_pod_weight"}},
      {"基本行動計画", {"plan_defensive_move", "plan_offensive_move", "plan_static_attack"}},
  };
  return groups;
}

// Slots run through weapons first, then melee attacks, and each kind counts from 1: slot 2 is 武器3,
// slot kWeaponSlots is 格闘1.
std::string slot_group(int slot) {
  const bool weapon = slot < kWeaponSlots;
  return std::string(weapon ? "武器" : "格闘") +
         std::to_string(weapon ? slot + 1 : slot - kWeaponSlots + 1);
}

}  // namespace

std::string member_group(const FieldInfo& field) {
  if (field.letter == '*') return {};
  // Decided before the table is searched, because a slot member is grouped by its slot and not by
  // its name.
  if (field.slot >= 0) return slot_group(field.slot);
  // The game leaves them empty; the file holds them all the same.
  if (field.member.starts_with("spare_")) return "予備";
  for (const Group& group : record_groups()) {
    for (std::string_view member : group.members) {
      if (member == field.member) return std::string(group.name);
    }
  }
  // A record member that no group lists ends up here with an empty name, so a new member needs an
  // entry in record_groups.
  return {};
}

const std::vector<std::string>& member_group_order() {
  static const std::vector<std::string> order = [] {
    std::vector<std::string> names;
    for (const Group& group : record_groups()) names.emplace_back(group.name);
    for (int k = 0; k < kSlots; ++k) names.push_back(slot_group(k));
    // Must be spelled as in member_group, which returns its own literal for the spare fields.
    names.emplace_back("予備");
    return names;
  }();
  return order;
}

}  // namespace qm
