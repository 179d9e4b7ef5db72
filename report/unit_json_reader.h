// Reading back a unit from the JSON that --json writes (report/unit_json.h),
// one line of JSON Lines at a time, so that an edited unit can be written
// as a unit file again.
//
// The line is one JSON object. Every member of the record must be there,
// with a value of its type: a text is a string (UTF-8, raw or with \u
// escapes) or null for an absent one; a number is a whole number within
// its member's range (16 or 32 bits). "slots" holds the ten slots, each
// with all its members. "file" (a string) and "derived" (an object) may
// be left out and are not read: the figures are worked out from the
// members again. Anything else is an error: a member missing, unknown or
// given twice, a value of the wrong type or out of range, bytes that are
// no UTF-8, and a melee slot member other than the four the file keeps
// (hit[0], penetration[0], breakage, s_38) that differs from the value
// loading gives it. A text is taken whatever it holds: whether the unit
// file can hold it is the writer's question (save_unit), which every
// route that writes asks alike and answers with the member's line and
// field in the file.
//
// Texts are converted to code page 932 with the system's table; a
// character that it lacks becomes kReplacementMark and is counted, and
// its member is named in replaced_members. So is each member whose text
// holds the mark on a line that counts "replaced_characters" (above 0):
// it came from a file read as UTF-8 whose characters the code page lacks
// became marks, and a mark may stand for one of them.
//
// Every input is read in time in proportion to its length: a line that
// nests objects and arrays deeper than kJsonDepthLimit is refused before
// it is parsed, and a name or a text that a message quotes is cut to
// kJsonQuoteBytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "unitfile/unit_record.h"

namespace qm {

// A unit's line nests four levels (the line, "slots", a slot, its bands).
inline constexpr int kJsonDepthLimit = 64;
inline constexpr std::size_t kJsonQuoteBytes = 40;

struct JsonUnit {
  UnitRecord unit;
  long long replaced = 0;  // characters code page 932 lacks, now kReplacementMark
  // The members that held them ("pilot_name", "slots[2].name"), in the
  // order read.
  std::vector<std::string> replaced_members;
};

struct JsonUnitError {
  std::string member;   // "pilot_name", "slots[2].hit[4]"; empty for the line as a whole
  std::string message;  // English, plain ASCII
};

// Reads one line. Without a converter for code page 932 every line is an
// error.
std::variant<JsonUnit, JsonUnitError> unit_from_json(std::string_view line);

}  // namespace qm
