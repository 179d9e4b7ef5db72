/*
 * Reads a filter expression into a column, an operator and a value, and tests rows against such
 * filters. Parsing goes from left to right: the key's characters, the operator, then the rest as
 * the value, whose form the column's kind decides. The parser pairs operators with kinds by the
 * flags in kOps, and the tests answer false for a pair it would have refused. Testing reads the
 * row's cell through summary_cell, so rows without cells are dealt with before that.
 */
#include "report/summary_filter.h"

#include <array>
#include <limits>

#include "sjis/chars.h"

namespace qm {
namespace {

struct OpName {
  std::string_view text;
  FilterOp op;
  bool for_numbers;
  bool for_names;
};

// Two-character operators before the one-character ones they begin.
constexpr std::array<OpName, 8> kOps = {{
    {"<=", FilterOp::kLessOrEqual, true, false},
    {">=", FilterOp::kGreaterOrEqual, true, false},
    {"!=", FilterOp::kNotEqual, true, true},
    {"==", FilterOp::kEqual, true, true},
    {"=", FilterOp::kEqual, true, true},
    {"<", FilterOp::kLess, true, false},
    {">", FilterOp::kGreater, true, false},
    {"~", FilterOp::kHolds, false, true},
}};

// Takes spaces and tabs off both ends; those inside stay, so a name with a blank in it can be a
// filter's value.
std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The key ends at the first character that is not one of these, so "weight>300" needs no blanks. A
// column whose key held a digit or a capital could not be reached by a filter.
bool is_key_char(char c) { return (c >= 'a' && c <= 'z') || c == '_'; }

// A decimal integer with an optional sign that a 64-bit integer holds.
std::optional<std::int64_t> integer_of(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // A sign with nothing after it is no number, and neither is an empty value.
  if (s.empty()) return std::nullopt;
  std::uint64_t value = 0;
  constexpr std::uint64_t kLimit = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + 1;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > kLimit) return std::nullopt;
  }
  if (!negative && value == kLimit) return std::nullopt;
  // The negation is made in unsigned arithmetic, where it wraps instead of overflowing: 5 becomes
  // 2^64 - 5, which the cast turns into -5. The lowest 64-bit integer, whose magnitude has no
  // positive counterpart, comes out the same way.
  return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

bool compare(std::int64_t a, FilterOp op, std::int64_t b) {
  switch (op) {
    case FilterOp::kEqual: return a == b;
    case FilterOp::kNotEqual: return a != b;
    case FilterOp::kLess: return a < b;
    case FilterOp::kLessOrEqual: return a <= b;
    case FilterOp::kGreater: return a > b;
    case FilterOp::kGreaterOrEqual: return a >= b;
    // The parser does not give "~" to a number's column; a filter built by hand with it matches
    // nothing.
    case FilterOp::kHolds: break;
  }
  return false;
}

bool holds(const SummaryFilter& f, const SummaryRow& row) {
  const SummaryCell& cell = summary_cell(row, *f.column);
  if (f.column->kind == SummaryKind::kNumber) return compare(cell.number, f.op, f.number);
  switch (f.op) {
    case FilterOp::kEqual: return cell.text == f.text;
    case FilterOp::kNotEqual: return cell.text != f.text;
    case FilterOp::kHolds:
      // A unit's name holds the text only at a character's start, so that
      // the second byte of one character and the first of the next never
      // match; a file's name is bytes.
      if (f.column->kind == SummaryKind::kName) {
        return find_substring(cell.text, f.text) != std::string_view::npos;
      }
      return cell.text.find(f.text) != std::string::npos;
    // The ordering operators are refused for names and files when parsing, so a filter that has
    // one here matches nothing.
    default: return false;
  }
}

}  // namespace

std::optional<SummaryFilter> parse_summary_filter(std::string_view expression) {
  std::string_view rest = trim_blanks(expression);
  std::size_t key_end = 0;
  while (key_end < rest.size() && is_key_char(rest[key_end])) ++key_end;
  SummaryFilter filter;
  // An expression that starts with an operator gives an empty key, which no column has.
  filter.column = summary_column(rest.substr(0, key_end));
  if (filter.column == nullptr) return std::nullopt;
  rest = trim_blanks(rest.substr(key_end));
  const OpName* op = nullptr;
  // The first entry that fits wins, which is why the order of kOps matters: were "<" tried before
  // "<=", "weight<=5" would leave "=5" as its value and be refused.
  for (const OpName& o : kOps) {
    if (rest.starts_with(o.text)) {
      op = &o;
      break;
    }
  }
  if (op == nullptr) return std::nullopt;
  filter.op = op->op;
  std::string_view value = trim_blanks(rest.substr(op->text.size()));
  if (filter.column->kind == SummaryKind::kNumber) {
    if (!op->for_numbers) return std::nullopt;
    std::optional<std::int64_t> n = integer_of(value);
    if (!n) return std::nullopt;
    filter.number = *n;
  } else {
    if (!op->for_names) return std::nullopt;
    // An empty value is taken here, while a number's column refuses it: "pilot=" asks for units
    // whose name is empty.
    filter.text = value;
  }
  return filter;
}

bool summary_filters_hold(std::span<const SummaryFilter> filters, const SummaryRow& row) {
  // Tested before the filters, since holds reads cells that such a row does not have.
  if (row.cells.empty()) return true;
  for (const SummaryFilter& f : filters) {
    if (!holds(f, row)) return false;
  }
  return true;
}

bool unit_passes_filters(std::span<const SummaryFilter> filters, std::string_view file,
                         const UnitRecord& unit) {
  if (filters.empty()) return true;
  // Computes the figures and makes a full row for the test, then drops both. The row's cells own
  // their text, so nothing refers to the temporary figures afterwards.
  return summary_filters_hold(filters, summary_row(file, unit, compute_figures(unit)));
}

}  // namespace qm
