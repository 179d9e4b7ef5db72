#include "unitfile/unit_writer.h"

#include <span>
#include <type_traits>
#include <vector>

#include "unitfile/field_writer.h"
#include "unitfile/unit_layout.h"

namespace qm {
namespace {

// The values of the 367 fields in file order.
std::vector<FieldValue> values_of(const UnitRecord& unit) {
  std::vector<FieldValue> values;
  values.reserve(kUnitFields);
  for_each_unit_field(unit, [&](const FieldInfo&, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, DroppedField>) {
      values.push_back(std::int16_t{0});
    } else if constexpr (std::is_same_v<T, Text>) {
      values.push_back(&member);
    } else {
      values.push_back(member);
    }
  });
  return values;
}

}  // namespace

void save_unit(const UnitRecord& unit, Sink& out) {
  std::vector<FieldValue> values = values_of(unit);
  std::span<const FieldValue> rest(values);
  FieldWriter writer(out);
  for (std::string_view letters : kWriteCalls) {
    std::size_t n = count_values(letters);
    write_fields(writer, letters, rest.first(n));
    rest = rest.subspan(n);
  }
}

}  // namespace qm
