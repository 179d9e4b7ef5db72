// A unit as one line of JSON (JSON Lines), for scripts: the file name,
// every member of the record by its name in file order, the ten slots as
// an array and the figures the report works out.
//
//   {"file":"a.dat","mech_price":48000,...,"pilot_name":"...",...,
//    "slots":[{"name":"...","mount":"...",...,"hit":[3,6,...],...},...],
//    "derived":{"total_weight":264,"reaction":64,"movement":7,"mctl":3,
//               "mc_bonus":5,"thrust_count":1,"md_level_bonus":20,
//               "action":{"dex":16,"com":9,"hit":49,"evasion":52,"escape":35},
//               "weapons":[{"hit_taken":0,"flow_value":null,
//                           "shield_value":null,"low_weight":3},...,null],
//               "defense_rate":30,"hit_taken_rate":30}}
//
// Texts are converted from code page 932 to UTF-8; an absent one is null,
// an empty one "". The file name is bytes like the texts and is converted
// the same way. "derived" holds what the detailed weapons table (/W2)
// shows: one entry per weapon slot, null for a slot the table leaves out
// (no name), and in it null where the table shows "--" or nothing.
#pragma once

#include <string>
#include <string_view>

#include "report/figures.h"
#include "report/json_writer.h"
#include "unitfile/unit_record.h"

namespace qm {

// The line for a unit that loaded, with its line feed; figures are the
// unit's (compute_figures). A file read as UTF-8 with characters that code
// page 932 lacks (each read as 〓) says how many after its name:
// "replaced_characters":2; --from-json does not read it.
std::string unit_json(JsonWriter& json, std::string_view file_name, const UnitRecord& unit,
                      const Figures& figures, long long replaced_characters = 0);

// The line for a file that did not load: {"file":...,"error":...}.
std::string unit_error_json(JsonWriter& json, std::string_view file_name, std::string_view error);

// The error of a file that cannot be opened: missing, a directory, not
// readable, or out of memory before it was.
inline constexpr std::string_view kCannotLoadError =
    "cannot be loaded (missing, a directory, not readable, or out of memory)";

}  // namespace qm
