#include "unitfile/unit_layout.h"

#include <string>
#include <type_traits>

namespace qm {

std::vector<FieldInfo> unit_fields() {
  std::vector<FieldInfo> fields;
  fields.reserve(kUnitFields);
  const UnitRecord unit;
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto&) { fields.push_back(info); });
  return fields;
}

std::string member_name(const FieldInfo& field) {
  if (field.letter == '*') return "the dropped field";
  // Appended piece by piece: g++ 12 at -O3 takes "[" + std::to_string()
  // for an overlapping copy (-Wrestrict), which fails a Release build
  // with warnings as errors.
  std::string name;
  if (field.slot >= 0) name.append("slots[").append(std::to_string(field.slot)).append("].");
  name += field.member;
  if (field.index >= 0) name.append("[").append(std::to_string(field.index)).append("]");
  return name;
}

UnitRecord blank_unit() {
  UnitRecord unit;
  for_each_unit_field(unit, [](const FieldInfo&, auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Text>) member = "";
  });
  return unit;
}

}  // namespace qm
