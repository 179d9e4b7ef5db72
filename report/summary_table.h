// The summary as a table to read: a heading, a row a unit, the sum and
// the mean of each figure shown, and the count.
//
// Every column is as wide as its heading and its widest value, with one
// blank between two columns, so that no two values ever touch. At a
// terminal the table fits the terminal's width: the names are fitted to
// their columns, the figures that do not fit are left out by rank (the
// heading says which), and when all the files share a folder the file
// column shows what follows it (the footer names the folder). To a pipe
// or a file every column is there and nothing is cut.
#pragma once

#include <vector>

#include "platform/sink.h"
#include "report/summary.h"

namespace qm {

struct SummaryTableFit {
  // The terminal's columns; 0 for a pipe or a file.
  int width = 0;
  // The columns were chosen (--columns): none is left out.
  bool chosen = false;
};

// Writes the table in Shift-JIS, the files' names through write_name. A
// row without figures is left out, and the count says how many were. A
// bad_alloc is let through, also for a name that could not be fitted.
void write_summary_table(Sink& out, const std::vector<SummaryRow>& rows,
                         const SummaryColumns& columns, const SummaryTableFit& fit);

}  // namespace qm
