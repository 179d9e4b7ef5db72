// Reading the fields of a unit data file into the members of a record.
// Where a field ends and which bytes are its text is the tokenizer's
// (unitfile/field_scanner.h); what its text gives a member is here:
//
//   a 32-bit member   the field's number (read_number)
//   a 16-bit member   the field's number, low 16 bits
//   a string member   the text after the first double quote, up to the
//                     last byte that is not a blank (normally the closing
//                     quote), which goes with the blanks after it; absent
//                     when there is no quote
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/out_of_memory.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/field_scanner.h"
#include "unitfile/unit_record.h"

namespace qm {

// The next field's text, as the tokenizer cuts it. Nothing when memory ran
// out: that is told to memory (when given), and reading goes on after what
// was read of the field.
std::optional<std::string> read_field(DosTextReader& in, OutOfMemory* memory = nullptr);

// Reads fields one at a time into members. Each call reads the next field
// and gives false, with the member left as it was, when memory ran out
// (told to memory, when given); reading then goes on after what was read of
// the field.
class FieldReader {
 public:
  explicit FieldReader(DosTextReader& in, OutOfMemory* memory = nullptr)
      : in_(in), memory_(memory) {}

  // Inline, like the plain-number path they take first: nearly every
  // field of a unit is a short plain number.
  bool read(std::int32_t& member) { return scan_plain_number(in_, member) || read_general(member); }
  bool read(std::int16_t& member) {
    std::int32_t value = 0;
    if (!scan_plain_number(in_, value) && !read_general(value)) return false;
    member = static_cast<std::int16_t>(value);
    return true;
  }
  // A quoted string into the room its member already has, as in a record
  // loaded again, costs no call: the copy needs no memory, so it cannot
  // fail.
  bool read(Text& member) {
    std::string_view quoted;
    if (!scan_quoted_text(in_, quoted)) return read_general(member);
    if (member && quoted.size() <= member->capacity()) {
      member->assign(quoted);
      return true;
    }
    return assign(member, quoted);
  }
  // Reads a field and drops it.
  bool skip();

 private:
  // A number field that is not plain, through the whole tokenizer.
  bool read_general(std::int32_t& member);
  // A string field that is not one quoted stretch, the same way.
  bool read_general(Text& member);
  // Gives the member the text between the quotes; false when memory ran
  // out.
  bool assign(Text& member, std::string_view quoted);

  DosTextReader& in_;
  OutOfMemory* memory_;
  // For the fields that the tokenizer cannot give where they stand. A
  // string member takes it over, so a huge string costs no second copy.
  std::string buffer_;
};

}  // namespace qm
