#include "unitfile/unit_layout.h"

namespace qm {

std::vector<FieldInfo> unit_fields() {
  std::vector<FieldInfo> fields;
  fields.reserve(kUnitFields);
  const UnitRecord unit;
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto&) { fields.push_back(info); });
  return fields;
}

}  // namespace qm
