#include "unitfile/unit_writer.h"

#include <type_traits>

#include "unitfile/field_writer.h"
#include "unitfile/unit_layout.h"

namespace qm {

void save_unit(const UnitRecord& unit, Sink& out) {
  FieldWriter writer(out);
  int line = 1;
  for_each_unit_field(unit, [&](const FieldInfo& field, const auto& member) {
    for (; line < field.line; ++line) writer.end_line();
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, DroppedField>) {
      writer.write(std::int16_t{0});
    } else {
      writer.write(member);
    }
  });
  for (; line <= kUnitLines; ++line) writer.end_line();
}

}  // namespace qm
