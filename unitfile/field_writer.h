// Writing the fields of a unit data file, driven by field lists:
//
//   l  a 32-bit value, in decimal
//   d  a 16-bit value, in decimal
//   s  a string between double quotes, byte for byte (nothing is escaped);
//      an absent string is written as "(null)"
//   n  a line feed: the next field starts a line
//
// Any other letter writes nothing. A comma goes before every field but the
// first of a line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "platform/output.h"
#include "unitfile/unit_record.h"

namespace qm {

// A value for one field; its type matches the list's letter.
using FieldValue = std::variant<std::int32_t, std::int16_t, const Text*>;

// Writes fields to a sink. Whether the next field starts a line belongs to
// the writer, so a list that does not end with n leaves the line open for
// the next call on the same writer, and never for another file.
struct FieldWriter {
  explicit FieldWriter(Sink& to) : out(to) {}
  Sink& out;
  bool line_start = true;
};

// Writes the values, which follow the letters l, d and s in order (other
// letters take none). Returns 0; write errors are the sink's.
int write_fields(FieldWriter& writer, std::string_view letters,
                 std::span<const FieldValue> values);

}  // namespace qm
