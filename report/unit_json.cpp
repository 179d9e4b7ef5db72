#include "report/unit_json.h"

#include <optional>
#include <type_traits>

#include "report/action_totals.h"
#include "report/derived_values.h"
#include "report/weapon_values.h"
#include "sjis/strings.h"
#include "unitfile/unit_layout.h"

namespace qm {
namespace {

template <typename Array>
void number_array(JsonWriter& json, std::string_view name, const Array& values) {
  json.key(name);
  json.begin_array();
  for (auto v : values) json.number(v);
  json.end_array();
}

// Every member of a slot, weapon or melee alike.
void slot_json(JsonWriter& json, const WeaponSlot& s) {
  json.begin_object();
  auto number = [&](std::string_view name, std::int16_t v) {
    json.key(name);
    json.number(v);
  };
  auto text = [&](std::string_view name, const Text& t) {
    json.key(name);
    json.text(t);
  };
  text("name", s.name);
  text("mount", s.mount);
  text("attributes", s.attributes);
  number("s_03", s.s_03);
  number("uses", s.uses);
  number_array(json, "hit", s.hit);
  number_array(json, "penetration", s.penetration);
  number("breakage", s.breakage);
  number("attack", s.attack);
  number("rounds", s.rounds);
  number("move", s.move);
  number("armor", s.armor);
  number("s_28", s.s_28);
  number("s_29", s.s_29);
  number("guard", s.guard);
  number("bc", s.bc);
  number("weight", s.weight);
  number("price", s.price);
  number("hit_bonus", s.hit_bonus);
  number("s_35", s.s_35);
  number("c_rating", s.c_rating);
  number("s_rating", s.s_rating);
  text("s_38", s.s_38);
  number("ammo", s.ammo);
  number("aim", s.aim);
  json.end_object();
}

// The record's own members, in file order, from the layout.
void members_json(JsonWriter& json, const UnitRecord& unit) {
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, DroppedField>) {
      return;
    } else {
      if (info.slot >= 0) return;
      json.key(info.member);
      if constexpr (std::is_same_v<T, Text>) {
        json.text(member);
      } else {
        json.number(member);
      }
    }
  });
}

void optional_number(JsonWriter& json, std::string_view name, bool shown, std::int16_t v) {
  json.key(name);
  if (shown) {
    json.number(v);
  } else {
    json.null();
  }
}

// The figures of the report, on its working copy: the record with the
// computed total weight, reaction and movement in place of the file's.
void derived_json(JsonWriter& json, const UnitRecord& unit) {
  UnitRecord working = unit;
  DerivedValues d = compute_derived_values(working);
  working.total_weight = d.total_weight;
  working.reaction = d.reaction;
  working.movement = d.movement;

  json.begin_object();
  auto number = [&](std::string_view name, std::int16_t v) {
    json.key(name);
    json.number(v);
  };
  number("total_weight", d.total_weight);
  number("reaction", d.reaction);
  number("movement", d.movement);
  number("mctl", d.mctl);
  number("mc_bonus", d.mc_bonus);
  number("thrust_count", d.thrust_count);
  number("md_level_bonus", d.md_level_bonus);

  ActionTotals a = compute_action_totals(working);
  json.key("action");
  json.begin_object();
  number("dex", a.dex);
  number("com", a.com);
  number("hit", a.hit);
  number("evasion", a.evasion);
  number("escape", a.escape);
  json.end_object();

  // As the detailed table: a slot is listed when its name holds more than
  // blanks; the totals add up the listed slots, the guard of the shields
  // and the hit taken of all.
  std::int16_t defense_total = 0;
  std::int16_t hit_taken_total = 0;
  json.key("weapons");
  json.begin_array();
  for (int i = 0; i < kWeaponSlots; ++i) {
    const WeaponSlot& slot = working.slots[i];
    std::optional<std::string> name = trim_trailing_blanks(text_or_empty(slot.name));
    if (!name || name->empty()) {
      json.null();
      continue;
    }
    const AttributeMarks marks = attribute_marks(slot);
    const std::int16_t taken = detailed_hit_taken(slot, marks);
    json.begin_object();
    number("hit_taken", taken);
    optional_number(json, "flow_value", marks.flow, flow_value(working));
    optional_number(json, "shield_value", marks.shield,
                    shield_value(working, marks, d.md_level_bonus));
    optional_number(json, "low_weight", marks.low_weight, low_weight(slot));
    json.end_object();
    if (marks.shield) defense_total = static_cast<std::int16_t>(defense_total + slot.guard);
    hit_taken_total = static_cast<std::int16_t>(hit_taken_total + taken);
  }
  json.end_array();
  number("defense_rate", defense_total);
  number("hit_taken_rate", hit_taken_total);
  json.end_object();
}

}  // namespace

std::string unit_json(JsonWriter& json, std::string_view file_name, const UnitRecord& unit) {
  json.reset();
  json.begin_object();
  json.key("file");
  json.file_name(file_name);
  members_json(json, unit);
  json.key("slots");
  json.begin_array();
  for (const WeaponSlot& slot : unit.slots) slot_json(json, slot);
  json.end_array();
  json.key("derived");
  derived_json(json, unit);
  json.end_object();
  return json.take() + "\n";
}

std::string unit_error_json(JsonWriter& json, std::string_view file_name,
                            std::string_view error) {
  json.reset();
  json.begin_object();
  json.key("file");
  json.file_name(file_name);
  json.key("error");
  json.string(error);
  json.end_object();
  return json.take() + "\n";
}

}  // namespace qm
