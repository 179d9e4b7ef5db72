#include "unitfile/field_writer.h"

#include <cassert>
#include <string>

namespace qm {
namespace {

std::string field_text(char letter, const FieldValue& value) {
  switch (letter) {
    case 'l':
      if (auto v = std::get_if<std::int32_t>(&value)) return std::to_string(*v);
      break;
    case 'd':
      if (auto v = std::get_if<std::int16_t>(&value)) return std::to_string(*v);
      break;
    case 's':
      if (auto v = std::get_if<const Text*>(&value)) {
        std::string quoted = "\"";
        quoted += text_or_null(**v);
        quoted += '"';
        return quoted;
      }
      break;
  }
  assert(!"a value does not match its letter");
  return std::string();
}

}  // namespace

int write_fields(FieldWriter& writer, std::string_view letters,
                 std::span<const FieldValue> values) {
  std::size_t next = 0;
  for (char letter : letters) {
    if (letter == 'n') {
      writer.out.write("\n");
      writer.line_start = true;
      continue;
    }
    if (letter != 'l' && letter != 'd' && letter != 's') continue;
    assert(next < values.size());
    if (next >= values.size()) break;
    if (!writer.line_start) writer.out.write(",");
    writer.line_start = false;
    writer.out.write(field_text(letter, values[next++]));
  }
  return 0;
}

}  // namespace qm
