// What differs between two units: each member that differs, with where it
// stands in the file (unitfile/unit_layout.h), and the figures of the
// report that change with them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sink.h"
#include "report/json_writer.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_record.h"

namespace qm {

// A member's value: a number, or a text that may be absent.
struct DiffValue {
  bool text = false;
  std::int64_t number = 0;
  Text string;

  bool operator==(const DiffValue&) const = default;
};

struct MemberDifference {
  FieldInfo field;  // line, position, member, slot and band
  DiffValue a;
  DiffValue b;
};

struct FigureDifference {
  std::string name;   // "weight", "weapons[2].hit_taken"
  std::string label;  // the report's, Shift-JIS
  std::int64_t a = 0;
  std::int64_t b = 0;
};

struct UnitDifferences {
  std::vector<MemberDifference> members;  // in file order
  std::vector<FigureDifference> figures;

  bool empty() const { return members.empty() && figures.empty(); }
};

UnitDifferences unit_differences(const UnitRecord& a, const UnitRecord& b);

// One line a member, "LINE:FIELD LABEL member: A → B", then one line a
// figure, "LABEL name: A → B", in Shift-JIS; texts quoted, escaped as
// names are, absent ones (null).
std::string differences_text(const UnitDifferences& differences);

// The same as one JSON object:
// {"a":FILE,"b":FILE,"members":[{"member":...,"label":...,"line":...,
// "field":...,"a":...,"b":...}],"figures":[{"name":...,"label":...,"a":...,
// "b":...}]}.
std::string differences_json(JsonWriter& json, std::string_view file_a, std::string_view file_b,
                             const UnitDifferences& differences);

}  // namespace qm
