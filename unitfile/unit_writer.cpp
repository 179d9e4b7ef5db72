#include "unitfile/unit_writer.h"

#include <optional>
#include <string>
#include <type_traits>

#include "platform/cp932_bytes.h"
#include "platform/dos_text_sink.h"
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

bool text_reads_back(std::string_view text) {
  bool inside = true;
  bool after_lead = false;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (after_lead) {
      after_lead = false;  // the reader never looks at a second byte
    } else if (is_lead_byte(b)) {
      after_lead = true;
    } else if (c == '"') {
      inside = !inside;
    } else if ((c == ',' || c == '\n') && !inside) {
      return false;
    }
  }
  if (!after_lead) inside = !inside;  // the closing quote
  return !inside;
}

namespace {

class BytesSink : public Sink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace

std::optional<SaveError> unit_file_bytes(const UnitRecord& unit, std::string& bytes) {
  BytesSink file;
  DosTextSink dos(file);
  if (std::optional<SaveError> error = save_unit(unit, dos)) return error;
  bytes = std::move(file.text);
  return std::nullopt;
}

}  // namespace qm
