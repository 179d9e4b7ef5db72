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

#include "unitfile/dos_text_reader.h"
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

// What read_field met in a field besides its text, for checking a file
// against its layout. One trace follows a whole file: `line` carries over
// from field to field, the other members tell of the last field read.
// Lines are counted from 1 by the line feeds the reader delivers, those
// that end a field and those that do not alike, as an editor counts them.
struct FieldTrace {
  enum class End { kComma, kLineEnd, kInput };

  int line = 1;  // the line of the next byte

  int first_line = 0;  // the line the field starts on
  int last_line = 0;   // the line of its last byte, its delimiter included
  End end = End::kInput;
  bool any_byte = false;  // false: the input had ended before the field
  int quotes = 0;         // quote bytes that switched the quoted state
  bool nul = false;       // a NUL byte cut the text short

  // Line feeds inside a quoted stretch, which do not end the field; for
  // the first, the lines of the quotes that opened and closed its stretch
  // (close 0: the stretch ran to the end of the input).
  int quoted_line_ends = 0;
  int stretch_open_line = 0;
  int stretch_close_line = 0;
  // Commas, line feeds and quotes taken as the second byte of a character,
  // so that they neither end the field nor switch the quoted state.
  int trail_delimiters = 0;

  // Lead bytes that no trail byte follows (the reader takes the next byte
  // as the second byte all the same); the first one's line and the byte
  // after it, -1 for the end of the input.
  int bad_leads = 0;
  int bad_lead_line = 0;
  int bad_lead_next = 0;

  // Line ends the reader did not get as CR LF: line feeds alone, and CRs
  // alone, which the reader keeps as bytes of the field.
  int bare_lfs = 0;
  int first_bare_lf_line = 0;
  int lone_crs = 0;
  int first_lone_cr_line = 0;

  long long crlfs_seen = 0;  // the reader's count at the last line feed
};

// read_field, noting in the trace what it met; the text is the same.
std::optional<std::string> read_field(DosTextReader& in, FieldTrace& trace);

// Reads one field for each letter of the list into the destinations, which
// follow the letters l, d and s in order (other letters take none).
// Returns 0, or -1 as soon as a field could not be read for want of
// memory; the destinations of that letter and of later ones are left as
// they were.
int read_fields(DosTextReader& in, std::string_view letters,
                std::span<const Destination> destinations);

}  // namespace qm
