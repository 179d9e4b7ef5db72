// Reading the fields of a unit data file.
//
// A file is one long sequence of fields: a comma and a line end separate
// fields alike, so where the lines break carries no meaning here. Double
// quotes switch a field in and out of a quoted stretch, inside which commas
// and line ends are ordinary bytes; the byte after a Shift-JIS lead byte is
// never looked at. A field list of type letters says what each field
// becomes:
//
//   l  a 32-bit member: the field's number
//   d  a 16-bit member: the field's number, low 16 bits
//   s  a string member: the text after the first double quote, up to the
//      last byte that is not a blank (normally the closing quote), which
//      goes with the blanks after it; absent when there is no quote
//   *  (or any other letter) nothing: the field is read and dropped
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/dos_text_reader.h"
#include "unitfile/unit_record.h"

namespace qm {

// The member a field of a list fills; its type matches the list's letter.
using Destination = std::variant<std::int32_t*, std::int16_t*, Text*>;

// The next field: its bytes up to the next comma or line feed outside a
// quoted stretch (which is consumed and not kept), or up to the end of the
// input. The quotes stay in the text. The text ends at its first NUL byte,
// though the field goes on to its delimiter. At the end of the input every
// field is empty. Nothing when memory ran out: that is reported on standard
// error, and the rest of the field stays unread.
std::optional<std::string> read_field(DosTextReader& in);

// Reads one field for each letter of the list into the destinations, which
// follow the letters l, d and s in order (other letters take none).
// Returns 0, or -1 as soon as a field could not be read for want of
// memory; the destinations of that letter and of later ones are left as
// they were.
int read_fields(DosTextReader& in, std::string_view letters,
                std::span<const Destination> destinations);

}  // namespace qm
