#include "report/summary.h"

#include <algorithm>
#include <array>

#include "sjis/fit.h"
#include "sjis/format.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {
namespace {

using Row = SummaryRow;

// Widths hold the heading and the usual values; a larger number widens
// its row as "%*d" does, a longer name is fitted.
constexpr std::array kColumns = {
    SummaryColumn{"file", "ファイル"_sj, 24, true,
                  [](const Row& r) -> std::string_view { return r.file; }, nullptr},
    SummaryColumn{"mech", "機体"_sj, 16, true,
                  [](const Row& r) -> std::string_view { return r.mech_name; }, nullptr},
    SummaryColumn{"pilot", "ドーラー"_sj, 12, true,
                  [](const Row& r) -> std::string_view { return r.pilot_name; }, nullptr},
    SummaryColumn{"weight", "重量"_sj, 6, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.total_weight; }},
    SummaryColumn{"reaction", "反応"_sj, 5, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.reaction; }},
    SummaryColumn{"movement", "移動"_sj, 5, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.movement; }},
    SummaryColumn{"at", "AT", 5, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.hit; }},
    SummaryColumn{"df", "DF", 5, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.evasion; }},
    SummaryColumn{"esc", "ESC", 5, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.escape; }},
    SummaryColumn{"funds", "資金"_sj, 10, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.funds; }},
    SummaryColumn{"weapons", "武器"_sj, 5, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.weapons; }},
    SummaryColumn{"defense", "防御"_sj, 5, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.defense_rate; }},
    SummaryColumn{"hit_taken", "被弾"_sj, 5, false, nullptr,
                  [](const Row& r) -> std::int64_t { return r.hit_taken_rate; }},
};

// Name columns are left-aligned and fitted, a space after each; numbers
// are right-aligned in their width, which includes the space before them.
void append_heading(std::string& text) {
  for (const SummaryColumn& c : kColumns) {
    std::size_t pad = c.width > static_cast<int>(c.header.size())
                          ? static_cast<std::size_t>(c.width) - c.header.size()
                          : 0;
    if (c.text) {
      text += c.header;
      text.append(pad + 1, ' ');
    } else {
      text.append(pad, ' ');
      text += c.header;
    }
  }
  text += '\n';
}

// False when memory ran out for a fitted name (reported by fit_to_width):
// the row is left out rather than shown with a column missing.
bool append_row(std::string& text, const Row& row) {
  std::string line;
  for (const SummaryColumn& c : kColumns) {
    if (c.text) {
      std::optional<std::string> fitted =
          fit_to_width(static_cast<std::int16_t>(c.width), c.name(row));
      if (!fitted) return false;
      line += *fitted;
      line += ' ';
    } else {
      append_format(line, "%*lld", c.width, static_cast<long long>(c.number(row)));
    }
  }
  line += '\n';
  text += line;
  return true;
}

// A field quoted only where it must be, its quotes doubled.
void append_csv_field(std::string& text, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    text += field;
    return;
  }
  text += '"';
  for (char c : field) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

}  // namespace

SummaryRow summary_row(std::string_view file, const UnitRecord& unit, const Figures& figures) {
  auto trimmed = [](const Text& t) {
    std::string_view s = text_or_empty(t);
    return std::string(s.substr(0, trimmed_length(s)));
  };
  SummaryRow row;
  row.file = file;
  row.mech_name = trimmed(unit.mech_name);
  row.pilot_name = trimmed(unit.pilot_name);
  row.total_weight = figures.total_weight;
  row.reaction = figures.reaction;
  row.movement = figures.movement;
  row.hit = figures.action.hit;
  row.evasion = figures.action.evasion;
  row.escape = figures.action.escape;
  row.funds = figures.funds;
  for (const WeaponFigures& w : figures.weapons) row.weapons += w.listed ? 1 : 0;
  row.defense_rate = figures.detailed_totals.defense;
  row.hit_taken_rate = figures.detailed_totals.hit_taken;
  return row;
}

std::span<const SummaryColumn> summary_columns() { return kColumns; }

std::optional<SummarySort> parse_summary_sort(std::string_view key) {
  SummarySort sort;
  if (!key.empty() && key.front() == '-') {
    sort.descending = true;
    key.remove_prefix(1);
  }
  for (const SummaryColumn& c : kColumns) {
    if (c.key == key) {
      sort.column = &c;
      return sort;
    }
  }
  return std::nullopt;
}

void sort_summary(std::vector<SummaryRow>& rows, const SummarySort& sort) {
  const SummaryColumn& c = *sort.column;
  auto less = [&](const Row& a, const Row& b) {
    if (c.text) return c.name(a) < c.name(b);
    return c.number(a) < c.number(b);
  };
  if (sort.descending) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return less(b, a); });
  } else {
    std::stable_sort(rows.begin(), rows.end(), less);
  }
}

std::string summary_table(const std::vector<SummaryRow>& rows) {
  std::string text;
  append_heading(text);
  int shown = 0;
  for (const Row& row : rows) {
    if (append_row(text, row)) ++shown;
  }
  append_format(text, "ユニット数：%d\n"_sj.c_str(), shown);
  return text;
}

std::string summary_csv(const std::vector<SummaryRow>& rows, std::string_view line_end) {
  std::string text;
  for (const SummaryColumn& c : kColumns) {
    if (&c != &kColumns.front()) text += ',';
    text += c.key;
  }
  text += line_end;
  for (const Row& row : rows) {
    for (const SummaryColumn& c : kColumns) {
      if (&c != &kColumns.front()) text += ',';
      if (c.text) {
        append_csv_field(text, c.name(row));
      } else {
        append_format(text, "%lld", static_cast<long long>(c.number(row)));
      }
    }
    text += line_end;
  }
  return text;
}

}  // namespace qm
