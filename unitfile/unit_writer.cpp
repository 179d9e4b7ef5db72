#include "unitfile/unit_writer.h"

#include <optional>
#include <string>
#include <type_traits>

#include "unitfile/field_writer.h"
#include "unitfile/unit_layout.h"

namespace qm {
namespace {

// The first string of the file that holds a byte the file cannot carry.
std::optional<SaveError> unwritable_string(const UnitRecord& unit) {
  std::optional<SaveError> error;
  for_each_unit_field(unit, [&](const FieldInfo& info, const auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Text>) {
      if (error || !member) return;
      const char* what = nullptr;
      if (member->find('\0') != std::string::npos) {
        what = " holds a NUL byte, which would end the field there";
      } else if (member->find('\x1A') != std::string::npos) {
        what = " holds the byte 0x1A, which would end the file there";
      } else {
        return;
      }
      std::string message(info.member);
      if (info.slot >= 0) message = "slots[" + std::to_string(info.slot) + "]." + message;
      error = SaveError{info.member, info.slot, message + what + ": the unit is not written"};
    }
  });
  return error;
}

}  // namespace

std::optional<SaveError> save_unit(const UnitRecord& unit, Sink& out) {
  if (std::optional<SaveError> error = unwritable_string(unit)) return error;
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
  return std::nullopt;
}

}  // namespace qm
