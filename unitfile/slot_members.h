// The members of a WeaponSlot by name, in the record's order: one table
// for whatever names them one by one (the JSON of a unit and its reader).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "unitfile/unit_record.h"

namespace qm {

// Describes the fields of a WeaponSlot as data, so that code can walk them in a loop. Each entry
// pairs a name with a pointer to member, and its kind tells which of the three pointers to apply
// to a slot with `.*`. The helpers build the entries at compile time, and the table at the end
// lists them.
struct SlotMember {
  enum class Kind { kText, kNumber, kBands };
  std::string_view name;
  Kind kind;
  // The two pointers that kind does not select stay null, and applying a null one is undefined, so
  // look at kind first.
  Text WeaponSlot::*text = nullptr;
  std::int16_t WeaponSlot::*number = nullptr;
  // The array length is the constant of the enclosing scope: the enumerator kBands is reached only
  // through Kind.
  std::array<std::int16_t, kBands> WeaponSlot::*bands = nullptr;
};

namespace slot_members_detail {
// The parameter's type ties kind to pointer: a std::int16_t member passed here does not compile.
constexpr SlotMember text(std::string_view name, Text WeaponSlot::*m) {
  return {name, SlotMember::Kind::kText, m, nullptr, nullptr};
}
constexpr SlotMember number(std::string_view name, std::int16_t WeaponSlot::*m) {
  return {name, SlotMember::Kind::kNumber, nullptr, m, nullptr};
}
constexpr SlotMember bands(std::string_view name, std::array<std::int16_t, kBands> WeaponSlot::*m) {
  return {name, SlotMember::Kind::kBands, nullptr, nullptr, m};
}
}  // namespace slot_members_detail

// Nothing checks this list against WeaponSlot, so a field added there needs its entry here, at its
// place in the order. For "hit", kind is kBands, bands points to the array, and text and number
// are null.
inline constexpr SlotMember kSlotMembers[] = {
    slot_members_detail::text("name", &WeaponSlot::name),
    slot_members_detail::text("mount", &WeaponSlot::mount),
    slot_members_detail::text("attributes", &WeaponSlot::attributes),
    slot_members_detail::number("s_03", &WeaponSlot::s_03),
    slot_members_detail::number("uses", &WeaponSlot::uses),
    slot_members_detail::bands("hit", &WeaponSlot::hit),
    slot_members_detail::bands("penetration", &WeaponSlot::penetration),
    slot_members_detail::number("breakage", &WeaponSlot::breakage),
    slot_members_detail::number("attack", &WeaponSlot::attack),
    slot_members_detail::number("rounds", &WeaponSlot::rounds),
    slot_members_detail::number("move", &WeaponSlot::move),
    slot_members_detail::number("armor", &WeaponSlot::armor),
    slot_members_detail::number("s_28", &WeaponSlot::s_28),
    slot_members_detail::number("s_29", &WeaponSlot::s_29),
    slot_members_detail::number("guard", &WeaponSlot::guard),
    slot_members_detail::number("bc", &WeaponSlot::bc),
    slot_members_detail::number("weight", &WeaponSlot::weight),
    slot_members_detail::number("price", &WeaponSlot::price),
    slot_members_detail::number("hit_bonus", &WeaponSlot::hit_bonus),
    slot_members_detail::number("s_35", &WeaponSlot::s_35),
    slot_members_detail::number("c_rating", &WeaponSlot::c_rating),
    slot_members_detail::number("s_rating", &WeaponSlot::s_rating),
    slot_members_detail::text("s_38", &WeaponSlot::s_38),
    slot_members_detail::number("ammo", &WeaponSlot::ammo),
    slot_members_detail::number("aim", &WeaponSlot::aim),
};

}  // namespace qm
