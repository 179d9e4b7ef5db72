// The summary of many units: one row a unit, for comparing them at a
// glance (--summary) or in a spreadsheet (--summary=csv).
//
// Every column is one entry of one table (summary_columns): its key, its
// heading, what it holds and the function that takes its value from a
// unit's record and figures. The table, the CSV, --columns, --sort,
// --where, --help's key list and the completion all read it, so a new
// column is one entry there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/figures.h"
#include "unitfile/unit_record.h"

namespace qm {

// What a column's value is made from.
struct SummarySource {
  std::string_view file;  // the name as given on the command line
  const UnitRecord& unit;
  const Figures& figures;
};

enum class SummaryKind {
  kFile,    // the file's name as the system gave it
  kName,    // a name of the unit, Shift-JIS, trailing blanks left out
  kNumber,  // an integer
};

// A column's value for one unit: the bytes of a file or a name, or a
// number.
struct SummaryCell {
  std::string text;
  std::int64_t number = 0;
};

struct SummaryColumn {
  std::string_view key;      // ASCII: what --columns, --sort and --where take
  std::string_view heading;  // the table's heading, Shift-JIS
  std::string_view help;     // what it holds, ASCII, for --help
  SummaryKind kind;
  // A name's width at a terminal, where longer names are fitted to it; 0
  // for a column never cut.
  int fitted_width;
  // At a terminal the figures that do not fit are left out, the highest
  // rank first; 0 for a column always shown.
  int drop_rank;
  // Shown in the table when --columns does not choose.
  bool in_table;
  SummaryCell (*value)(const SummarySource& source);
};

// In CSV order: the file, the names, then the figures.
std::span<const SummaryColumn> summary_columns();

// The column of a key; null for a key no column has.
const SummaryColumn* summary_column(std::string_view key);

// "file, mech, pilot, ..." for a message.
std::string summary_key_list();

// One unit's row: a cell a column of summary_columns(), in its order; or,
// for a unit whose figures could not be made, none and the reason.
struct SummaryRow {
  std::string file;
  std::vector<SummaryCell> cells;
  std::string error;  // "out of memory"; empty for a row with figures
};

// A bad_alloc is let through: a row is whole or not made.
SummaryRow summary_row(std::string_view file, const UnitRecord& unit, const Figures& figures);

const SummaryCell& summary_cell(const SummaryRow& row, const SummaryColumn& column);

// The columns to show, in their order: --columns=KEY,KEY or "all".
using SummaryColumns = std::vector<const SummaryColumn*>;
// Nothing for an empty list, an empty key or a key no column has.
std::optional<SummaryColumns> parse_summary_columns(std::string_view list);
// The table's own when --columns does not choose: the names, the figures,
// then the file.
SummaryColumns default_table_columns();
// Every column, in CSV order.
SummaryColumns all_summary_columns();

// "weight" sorts light to heavy, "-weight" heavy to light; several keys
// separated by commas, the first deciding first.
struct SummarySort {
  const SummaryColumn* column = nullptr;
  bool descending = false;
};
// Nothing when a key is empty or no column has it.
std::optional<std::vector<SummarySort>> parse_summary_sort(std::string_view keys);

// Sorts by the keys; rows that tie on all of them keep the order they
// came in, and rows without figures go last. Names compare as bytes.
void sort_summary(std::vector<SummaryRow>& rows, std::span<const SummarySort> keys);

}  // namespace qm
