// The layout of a unit data file: 67 lines holding 367 comma-separated
// fields in a fixed order, each with its type and the member of the
// UnitRecord it fills. This is the one description of the file: the loader
// reads the fields in this order, the writer writes them, line by line, and
// the checker holds a file against it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "unitfile/unit_record.h"

namespace qm {

constexpr int kUnitLines = 67;
constexpr int kUnitFields = 367;

// Where a field stands and what it fills.
struct FieldInfo {
  int line = 0;             // 1 to 67
  int position = 0;         // within its line, from 1
  char letter = 0;          // 'l', 'd', 's', or '*' for the field read and dropped
  std::string_view member;  // "pilot_name", or "hit" of a slot
  int slot = -1;            // the slot the member belongs to; -1 for the record's own
  int index = -1;           // the band of a hit or penetration member; else -1
};

// The fifth field of line 59: read and dropped; the writer writes 0.
struct DroppedField {};

// Calls visit(info, member) for each of the 367 fields in file order.
// member is a std::int32_t, std::int16_t or Text of the record (const when
// the record is), or a DroppedField.
template <typename Record, typename Visit>
void for_each_unit_field(Record& unit, Visit&& visit);

// The 367 fields, in file order.
std::vector<FieldInfo> unit_fields();

// The member a field fills as messages name it: "pilot_name",
// "slots[2].hit[4]", "the dropped field".
std::string member_name(const FieldInfo& field);

// A record as the game writes a unit it has nothing for: every number 0
// and every text "" (a default record's texts are absent).
UnitRecord blank_unit();

namespace layout_detail {

template <typename T>
constexpr char letter_of() {
  using U = std::remove_const_t<T>;
  if constexpr (std::is_same_v<U, std::int32_t>) {
    return 'l';
  } else if constexpr (std::is_same_v<U, std::int16_t>) {
    return 'd';
  } else if constexpr (std::is_same_v<U, Text>) {
    return 's';
  } else {
    static_assert(std::is_same_v<U, DroppedField>);
    return '*';
  }
}

template <typename Visit>
class Walker {
 public:
  explicit Walker(Visit& visit) : visit_(visit) {}

  void line(int n) {
    info_.line = n;
    info_.position = 0;
  }
  template <typename T>
  void field(std::string_view member, T& value, int slot = -1, int index = -1) {
    ++info_.position;
    info_.letter = letter_of<T>();
    info_.member = member;
    info_.slot = slot;
    info_.index = index;
    visit_(static_cast<const FieldInfo&>(info_), value);
  }

 private:
  Visit& visit_;
  FieldInfo info_;
};

}  // namespace layout_detail

template <typename Record, typename Visit>
void for_each_unit_field(Record& u, Visit&& visit) {
  static_assert(std::is_same_v<std::remove_const_t<Record>, UnitRecord>);
  layout_detail::Walker<std::remove_reference_t<Visit>> w(visit);
  int k = 0;  // the slot of QM_SLOT
#define QM_FIELD(m) w.field(#m, u.m)
#define QM_SLOT(m) w.field(#m, u.slots[k].m, k)
  w.line(1);
  QM_FIELD(mech_price);
  QM_FIELD(cash);
  w.line(2);
  QM_FIELD(spare_02_1);
  w.line(3);
  QM_FIELD(spare_03_1);
  w.line(4);
  QM_FIELD(total_weight);
  w.line(5);
  QM_FIELD(pilot_name);
  QM_FIELD(pilot_age);
  QM_FIELD(pilot_gender);
  QM_FIELD(pilot_hit);
  QM_FIELD(pilot_evade);
  QM_FIELD(pilot_escape);
  QM_FIELD(wins);
  QM_FIELD(battles);
  QM_FIELD(kills);
  w.line(6);
  QM_FIELD(spare_06_1);
  w.line(7);
  QM_FIELD(spare_07_1);
  w.line(8);
  QM_FIELD(spare_08_1);
  w.line(9);
  QM_FIELD(frame_name);
  QM_FIELD(frame_evade);
  QM_FIELD(frame_weight);
  QM_FIELD(spare_09_4);
  QM_FIELD(head_durability);
  QM_FIELD(arm_durability);
  QM_FIELD(spare_09_7);
  QM_FIELD(leg_durability);
  QM_FIELD(spare_09_9);
  QM_FIELD(torso_durability);
  w.line(10);
  QM_FIELD(spare_10_1);
  QM_FIELD(spare_10_2);
  QM_FIELD(spare_10_3);
  QM_FIELD(spare_10_4);
  QM_FIELD(spare_10_5);
  QM_FIELD(spare_10_6);
  w.line(11);
  QM_FIELD(computer_name);
  QM_FIELD(computer_level);
  QM_FIELD(spare_11_3);
  QM_FIELD(computer_weight);
  QM_FIELD(spare_11_5);
  QM_FIELD(md_name);
  QM_FIELD(spare_11_7);
  QM_FIELD(md_attack);
  QM_FIELD(md_defense);
  QM_FIELD(spare_11_10);
  w.line(12);
  QM_FIELD(spare_12_1);
  w.line(13);
  QM_FIELD(engine_name);
  QM_FIELD(engine_weight);
  QM_FIELD(spare_13_3);
  QM_FIELD(engine_output);
  w.line(14);
  QM_FIELD(spare_14_1);
  QM_FIELD(armor_head);
  QM_FIELD(armor_torso);
  QM_FIELD(armor_right_arm);
  QM_FIELD(armor_left_arm);
  QM_FIELD(armor_right_leg);
  QM_FIELD(armor_left_leg);
  QM_FIELD(spare_14_8);
  QM_FIELD(armor_unit_weight);
  w.line(15);
  QM_FIELD(sensor_name);
  QM_FIELD(spare_15_2);
  QM_FIELD(sensor_weight);
  QM_FIELD(sensor_attack);
  QM_FIELD(sensor_defense);
  QM_FIELD(spare_15_6);
  w.line(16);
  QM_FIELD(thruster_name);
  QM_FIELD(thruster_bonus);
  QM_FIELD(mover_hit);
  QM_FIELD(mover_evade);
  QM_FIELD(mover_weight);
  QM_FIELD(spare_16_6);
  w.line(17);
  QM_FIELD(escape_pod_name);
  QM_FIELD(escape_pod_bonus);
  QM_FIELD(escape_pod_weight);
  QM_FIELD(spare_17_4);
  for (k = 0; k < kWeaponSlots; ++k) {
    auto& slot = u.slots[k];
    w.line(18 + 4 * k);
    QM_SLOT(name);
    QM_SLOT(mount);
    QM_SLOT(attributes);
    QM_SLOT(s_03);
    QM_SLOT(uses);
    for (int b = 0; b < kBands; ++b) w.field("hit", slot.hit[b], k, b);
    w.line(19 + 4 * k);
    for (int b = 0; b < kBands; ++b) {
      w.field("penetration", slot.penetration[b], k, b);
    }
    QM_SLOT(breakage);
    w.line(20 + 4 * k);
    QM_SLOT(attack);
    QM_SLOT(rounds);
    QM_SLOT(move);
    QM_SLOT(armor);
    QM_SLOT(s_29);
    QM_SLOT(guard);
    QM_SLOT(bc);
    QM_SLOT(weight);
    QM_SLOT(price);
    QM_SLOT(hit_bonus);
    w.line(21 + 4 * k);
    QM_SLOT(s_35);
    QM_SLOT(c_rating);
    QM_SLOT(s_rating);
    QM_SLOT(s_38);
    QM_SLOT(ammo);
  }
  // The melee slots hold only these three numbers and, further down,
  // their s_38; the load gives them the rest.
  for (k = kWeaponSlots; k < kSlots; ++k) {
    auto& slot = u.slots[k];
    w.line(42 + k - kWeaponSlots);
    w.field("hit", slot.hit[0], k, 0);
    w.field("penetration", slot.penetration[0], k, 0);
    QM_SLOT(breakage);
  }
  w.line(46);
  QM_FIELD(spare_46_1);
  QM_FIELD(spare_46_2);
  QM_FIELD(spare_46_3);
  QM_FIELD(spare_46_4);
  QM_FIELD(spare_46_5);
  QM_FIELD(spare_46_6);
  w.line(47);
  QM_FIELD(plan_defensive_move);
  QM_FIELD(plan_offensive_move);
  QM_FIELD(plan_static_attack);
  w.line(48);
  for (k = 0; k < kWeaponSlots; ++k) QM_SLOT(aim);
  w.line(49);
  QM_FIELD(amplifier_name);
  QM_FIELD(amplifier_bonus);
  QM_FIELD(turbo_weight);
  QM_FIELD(spare_49_4);
  QM_FIELD(spare_49_5);
  w.line(50);
  QM_FIELD(mech_name);
  w.line(51);
  QM_FIELD(spare_51_1);
  w.line(52);
  QM_FIELD(reaction);
  QM_FIELD(movement);
  w.line(53);
  QM_FIELD(spare_53_1);
  w.line(54);
  QM_FIELD(spare_54_1);
  for (k = kWeaponSlots; k < kSlots; ++k) {
    w.line(55 + k - kWeaponSlots);
    QM_SLOT(s_38);
  }
  w.line(59);
  QM_FIELD(spare_59_1);
  QM_FIELD(mechanic_name);
  QM_FIELD(mechanic_level);
  QM_FIELD(spare_59_4);
  const DroppedField dropped;
  w.field("dropped", dropped);
  w.line(60);
  QM_FIELD(spare_60_1);
  w.line(61);
  QM_FIELD(spare_61_1);
  w.line(62);
  QM_FIELD(spare_62_1);
  w.line(63);
  QM_FIELD(spare_63_1);
  w.line(64);
  QM_FIELD(spare_64_1);
  w.line(65);
  QM_FIELD(spare_65_1);
  w.line(66);
  QM_FIELD(spare_66_1);
  w.line(67);
  for (k = 0; k < kWeaponSlots; ++k) QM_SLOT(s_28);
#undef QM_SLOT
#undef QM_FIELD
}

}  // namespace qm
