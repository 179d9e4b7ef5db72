// The summary of many units: one row a unit, for comparing them at a
// glance (--summary) or in a spreadsheet (--summary=csv).
//
// Every column comes from one table (summary_columns): the fixed-column
// table, the CSV and the sort keys all read it, so a new column is one
// entry there.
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

struct SummaryRow {
  std::string file;       // the name as given on the command line
  std::string mech_name;  // Shift-JIS, trailing blanks kept as stored
  std::string pilot_name;
  std::int16_t total_weight = 0;  // computed, as the report shows them
  std::int16_t reaction = 0;
  std::int16_t movement = 0;
  std::int16_t hit = 0;      // AT: the hit total
  std::int16_t evasion = 0;  // DF
  std::int16_t escape = 0;   // ESC
  std::int32_t funds = 0;    // the body's value and the cash
  int weapons = 0;           // the weapon slots the detailed table lists
  std::int16_t defense_rate = 0;
  std::int16_t hit_taken_rate = 0;
};

// The row of a unit that loaded, from the figures its report shows: the
// names without their trailing blanks, the weapons and rates of the
// detailed weapons table. A bad_alloc is let through: a row is whole or
// not made.
SummaryRow summary_row(std::string_view file, const UnitRecord& unit, const Figures& figures);

struct SummaryColumn {
  std::string_view key;     // the name --sort takes, ASCII
  std::string_view header;  // the table's heading, Shift-JIS
  int width;                // columns in the table, the heading's included
  bool text;                // a name, fitted and left-aligned; else a number
  // The column's value: a name's bytes, or a number.
  std::string_view (*name)(const SummaryRow&);
  std::int64_t (*number)(const SummaryRow&);
};

std::span<const SummaryColumn> summary_columns();

// "weight" sorts light to heavy, "-weight" heavy to light. Nothing for a
// key no column has.
struct SummarySort {
  const SummaryColumn* column = nullptr;
  bool descending = false;
};
std::optional<SummarySort> parse_summary_sort(std::string_view key);

// Sorts by the column; rows that tie keep the order they came in. Names
// compare as bytes.
void sort_summary(std::vector<SummaryRow>& rows, const SummarySort& sort);

// The fixed-column table in Shift-JIS: a heading, a row a unit, and a line
// with the count. Names are fitted to their columns, so the columns stay
// straight whatever a name holds.
std::string summary_table(const std::vector<SummaryRow>& rows);

// The same columns as CSV (RFC 4180: a heading row, fields quoted where
// they hold a comma, a quote or a line end, lines ended in CR LF), names
// as they are stored, numbers unformatted. The names' bytes go as they
// are, in Shift-JIS or in UTF-8 (no trail byte of either is a comma or a
// quote).
// line_end is "\r\n", or "\n" for a sink that adds the CR itself.
std::string summary_csv(const std::vector<SummaryRow>& rows, std::string_view line_end = "\r\n");

}  // namespace qm
