// --where: which units a run shows. A filter is KEY OP VALUE on a column
// of the summary (report/summary.h): = != < <= > >= for a number, = !=
// and ~ (holds) for a name or a file. A unit is shown when every filter
// holds for it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "report/summary.h"

namespace qm {

enum class FilterOp { kEqual, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual, kHolds };

struct SummaryFilter {
  const SummaryColumn* column = nullptr;
  FilterOp op = FilterOp::kEqual;
  // A name's value, compared with the unit's Shift-JIS bytes (the caller
  // converts what the user typed); a file's as the system gives names.
  std::string text;
  std::int64_t number = 0;
};

// "weight>300", "pilot ~ 星野": blanks around the operator are passed
// over. Nothing for a key no column has, no operator, an operator the
// column does not take, or a number that is none.
std::optional<SummaryFilter> parse_summary_filter(std::string_view expression);

// Whether every filter holds for the row. A row without figures is kept:
// what it would hold is not known, and its error must show.
bool summary_filters_hold(std::span<const SummaryFilter> filters, const SummaryRow& row);

// The same for a unit that is not yet a row (the report, --json,
// --check): true at once when there is no filter.
bool unit_passes_filters(std::span<const SummaryFilter> filters, std::string_view file,
                         const UnitRecord& unit);

}  // namespace qm
