// Writing the fields of a unit data file, one value at a time:
//
//   a 32-bit or 16-bit value   in decimal
//   a string                   between double quotes, byte for byte
//                              (nothing is escaped); an absent string is
//                              written as "", the empty one
//
// A comma goes before every field but the first of a line.
#pragma once

#include <cstdint>

#include "platform/sink.h"
#include "unitfile/unit_record.h"

namespace qm {

// Writes fields to a sink. Whether the next field starts a line belongs to
// the writer, so a line stays open until end_line(), and never runs on into
// another file's writer. Write errors are the sink's.
class FieldWriter {
 public:
  explicit FieldWriter(Sink& to) : out_(to) {}

  void write(std::int32_t value);
  void write(std::int16_t value) { write(static_cast<std::int32_t>(value)); }
  void write(const Text& value);
  // A line feed: the next field starts a line.
  void end_line();

 private:
  void start_field();

  Sink& out_;
  bool line_start_ = true;
};

}  // namespace qm
