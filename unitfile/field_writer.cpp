/*
 * Formats values straight into the sink; both write() overloads call start_field() first, and
 * end_line() resets the flag it tests.
 */
#include "unitfile/field_writer.h"

#include <charconv>

namespace qm {

void FieldWriter::start_field() {
  if (!line_start_) out_.write(",");
  line_start_ = false;
}

void FieldWriter::write(std::int32_t value) {
  start_field();
  // The longest value, -2147483648, takes 11 characters, so to_chars always has room.
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  out_.write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void FieldWriter::write(const Text& value) {
  start_field();
  out_.write("\"");
  if (value) out_.write(*value);
  out_.write("\"");
}

void FieldWriter::end_line() {
  out_.write("\n");
  line_start_ = true;
}

}  // namespace qm
