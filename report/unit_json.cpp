/*
 * Turns one loaded unit, or the error of a file that did not load, into one line of JSON. The
 * functions share the caller's JsonWriter and append to whatever object or array is open in it, so
 * the order of the calls is the order of the line, and a key must be followed at once by its
 * value. unit_json writes the file name first, then the members from the layout, the slots and the
 * figures, and at the end takes the text out of the writer.
 */
#include "report/unit_json.h"

#include <optional>
#include <type_traits>

#include "report/figures.h"
#include "unitfile/slot_members.h"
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
  for (const SlotMember& m : kSlotMembers) {
    switch (m.kind) {
      case SlotMember::Kind::kText:
        json.key(m.name);
        json.text(s.*m.text);
        break;
      case SlotMember::Kind::kNumber:
        json.key(m.name);
        json.number(s.*m.number);
        break;
      case SlotMember::Kind::kBands: number_array(json, m.name, s.*m.bands); break;
    }
  }
  json.end_object();
}

// The record's own members, in file order, from the layout.
void members_json(JsonWriter& json, const UnitRecord& unit) {
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    // The else keeps the code below from being instantiated for this type, which a plain return
    // would not do.
    if constexpr (std::is_same_v<T, DroppedField>) {
      return;
    } else {
      // The layout also visits the fields that belong to slots; slot_json writes those under
      // "slots", which is where the reader looks for them.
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

void member(JsonWriter& json, std::string_view name, std::int16_t v) {
  json.key(name);
  json.number(v);
}

// A figure that a slot does not have is null.
void member(JsonWriter& json, std::string_view name, const std::optional<std::int16_t>& v) {
  json.key(name);
  if (v) {
    json.number(*v);
  } else {
    json.null();
  }
}

// The rows of the detailed table: a slot it does not list is null.
void weapons_json(JsonWriter& json, const Figures& f) {
  json.begin_array();
  for (const WeaponFigures& w : f.weapons) {
    // The null holds the slot's place: were it left out, the entries after it would move down and
    // an index would no longer tell the slot.
    if (!w.listed) {
      json.null();
      continue;
    }
    json.begin_object();
    member(json, "hit_taken", w.detailed_hit_taken);
    member(json, "flow_value", w.flow_value);
    member(json, "shield_value", w.shield_value);
    member(json, "low_weight", w.low_weight);
    json.end_object();
  }
  json.end_array();
}

// The figures of the report (report/figures.h).
void derived_json(JsonWriter& json, const Figures& f) {
  json.begin_object();
  member(json, "total_weight", f.total_weight);
  member(json, "reaction", f.reaction);
  member(json, "movement", f.movement);
  member(json, "mctl", f.mctl);
  member(json, "mc_bonus", f.mc_bonus);
  member(json, "thrust_count", f.thrust_count);
  member(json, "md_level_bonus", f.md_level_bonus);
  json.key("action");
  json.begin_object();
  member(json, "dex", f.action.dex);
  member(json, "com", f.action.com);
  member(json, "hit", f.action.hit);
  member(json, "evasion", f.action.evasion);
  member(json, "escape", f.action.escape);
  json.end_object();
  json.key("weapons");
  weapons_json(json, f);
  member(json, "defense_rate", f.detailed_totals.defense);
  member(json, "hit_taken_rate", f.detailed_totals.hit_taken);
  json.end_object();
}

}  // namespace

std::string unit_json(JsonWriter& json, std::string_view file_name, const UnitRecord& unit,
                      const Figures& figures, long long replaced_characters) {
  json.reset();
  json.begin_object();
  json.key("file");
  json.file_name(file_name);
  // Left out at 0, since unit_from_json treats a line without the count like one that counts 0;
  // above 0 it makes the reader name each member whose text holds the mark.
  if (replaced_characters > 0) {
    json.key("replaced_characters");
    json.number(replaced_characters);
  }
  members_json(json, unit);
  json.key("slots");
  json.begin_array();
  for (const WeaponSlot& slot : unit.slots) slot_json(json, slot);
  json.end_array();
  json.key("derived");
  derived_json(json, figures);
  json.end_object();
  std::string line = json.take();
  line += '\n';
  return line;
}

std::string unit_error_json(JsonWriter& json, std::string_view file_name, std::string_view error) {
  json.reset();
  json.begin_object();
  json.key("file");
  json.file_name(file_name);
  // This key decides how the line is read back: unit_from_json looks for it before the members and
  // refuses the line, quoting this text as the reason.
  json.key("error");
  json.string(error);
  json.end_object();
  std::string line = json.take();
  line += '\n';
  return line;
}

}  // namespace qm
