// The summary as CSV (RFC 4180): a heading row, a row a unit, fields
// quoted where they hold a comma, a quote or a line end, numbers
// unformatted. A unit without figures has a row with its file's name and
// the reason in a last column, "error", which the CSV has only then.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/summary.h"

namespace qm {

struct SummaryCsvForm {
  bool japanese_headings = false;      // the table's headings instead of the keys
  bool totals = false;                 // two last rows: 合計 and 平均 of each figure
  std::string_view line_end = "\r\n";  // "\n" for a sink that adds the CR itself
  // Gives a Shift-JIS text (with file, a file's name) in the CSV's
  // encoding; null keeps the bytes as they are.
  std::string (*convert)(std::string_view text, bool file) = nullptr;
};

// A bad_alloc is let through.
std::string summary_csv(const std::vector<SummaryRow>& rows, const SummaryColumns& columns,
                        const SummaryCsvForm& form);

}  // namespace qm
