// Writing a UnitRecord as a unit data file, in the layout load_unit reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sink.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/unit_record.h"

namespace qm {

// A text of the record that the file cannot hold: written, it would not
// read back as itself, and with it would go the fields after it.
struct UnwritableText {
  std::string member;  // "pilot_name", "slots[2].name"
  int line = 0;        // where the file holds it, both from 1
  int field = 0;
  std::string problem;  // "holds a NUL byte, which would end the field there", English
};

// The words of every route that refuses the text, in the user's language
// (sjis/messages.h): "pilot_name (5:1) holds an odd number of double
// quotes, which would shift every later field".
std::string refusal_text(const UnwritableText& text);

// Why a record is not written: every text it cannot hold, in file order
// (at least one), and all of them in one message.
struct SaveError {
  std::vector<UnwritableText> texts;
  std::string message;  // "pilot_name (5:1) holds ...: the unit is not written"
};

// Why save_unit would refuse the record, or nothing when it writes it.
// The members named in `replaced` (member_name, as InputReading gives
// them) are refused too: a character they held on the way in, which code
// page 932 lacks, was read as kReplacementMark, and the file would keep
// the mark in its place.
[[nodiscard]] std::optional<SaveError> save_refusal(const UnitRecord& unit,
                                                    const std::vector<std::string>& replaced = {});

// Writes the 67 lines of the file to the sink, each ending with a line
// feed; wrap the sink in a DosTextSink for the CR LF of the file itself.
// An absent text is written as "" (the empty text, present), the dropped
// fifth field of line 59 as 0, and the members the file does not hold (the
// melee slots' names, mount, attributes and aim) are not written. A record
// with a text the file cannot hold is not written at all, since it would
// load back as another record: a NUL byte ends a field where it stands,
// the byte 0x1A the whole file, and a text that fails text_reads_back
// shifts every later field. Write errors are the sink's.
[[nodiscard]] std::optional<SaveError> save_unit(const UnitRecord& unit, Sink& out);
// The same of a record that save_refusal has let through, which is not
// looked at again: the texts of a large unit take a while to look at.
void save_allowed_unit(const UnitRecord& unit, Sink& out);

// Why a text, written between double quotes, would not read back as
// itself: the opening quote puts the reader inside a quoted stretch, each
// quote of the text switches it, and every comma and line feed of the
// text must find it inside; the closing quote must leave it outside,
// which a lone lead byte at the end prevents by taking that quote as its
// second byte. So `a"b"c` and `a""b,c` read back, `a"b,c"d` and `a"b` do
// not. Empty when it reads back (a NUL or 0x1A aside, which it does not
// look at).
std::string_view why_text_does_not_read_back(std::string_view text);

// The same as a yes or no: the one rule of every route that writes a unit
// file (--write, --from-json --write).
inline bool text_reads_back(std::string_view text) {
  return why_text_does_not_read_back(text).empty();
}

// The bytes of the whole file as it goes to the disk: save_unit's lines,
// each ending with CR LF, into `bytes`. The error, and no bytes, when
// save_refusal refuses the record (with the members in `replaced`).
[[nodiscard]] std::optional<SaveError> unit_file_bytes(
    const UnitRecord& unit, std::string& bytes, const std::vector<std::string>& replaced = {});

// The record as its written file loads back: each absent text empty.
UnitRecord as_written(UnitRecord unit);

// The members of the file, named as member_name() does, whose value in
// `loaded` differs from the one in `unit` as written: none when the file
// written for `unit` loaded back as `loaded`.
std::vector<std::string> members_that_differ(const UnitRecord& unit, const UnitRecord& loaded);

// The same of the record that the text in `in` would load as, read field
// by field as the loader reads it but without keeping any text: checking
// a written file costs no second copy of the unit, whose texts may be as
// large as the file.
std::vector<std::string> members_that_read_back_otherwise(const UnitRecord& unit,
                                                          DosTextReader& in);

}  // namespace qm
