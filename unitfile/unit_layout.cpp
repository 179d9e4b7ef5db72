#include "unitfile/unit_layout.h"

#include <string>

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
  std::string name;
  if (field.slot >= 0) name = "slots[" + std::to_string(field.slot) + "].";
  name += field.member;
  if (field.index >= 0) name += "[" + std::to_string(field.index) + "]";
  return name;
}

}  // namespace qm
