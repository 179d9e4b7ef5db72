/*
 * Turns a unit's record and figures into a row of cells, and reads, picks and sorts such rows by
 * column. One constant table drives it: summary_row calls the value function of each entry in
 * table order, and summary_cell finds a cell again by the column's position in that table. Column
 * choices and sort keys are therefore pointers into the table, got from a key by summary_column. A
 * row without cells stands for a unit that has no figures; it must be recognised before a cell is
 * read from it.
 */
#include "report/summary.h"

#include <algorithm>
#include <array>

#include "sjis/literal.h"
#include "sjis/messages.h"
#include "sjis/strings.h"

namespace qm {
namespace {

using Source = SummarySource;
using Cell = SummaryCell;

// Copies the name without its trailing blanks, so that sorting and filtering compare the name and
// not its padding.
Cell trimmed(const Text& t) {
  std::string_view s = text_or_empty(t);
  return Cell{std::string(s.substr(0, trimmed_length(s)))};
}

Cell number(std::int64_t n) { return Cell{{}, n}; }

// Counts the weapons marked as listed, not the length of the weapons array.
int listed_weapons(const Figures& f) {
  int listed = 0;
  for (const WeaponFigures& w : f.weapons) listed += w.listed ? 1 : 0;
  return listed;
}

// The first term is widened to 64 bits, and as the sum runs from left to right, the other five are
// added in 64 bits too.
std::int64_t armor_total(const UnitRecord& u) {
  return std::int64_t{u.armor_head} + u.armor_torso + u.armor_right_arm + u.armor_left_arm +
         u.armor_right_leg + u.armor_left_leg;
}

constexpr SummaryKind kFile = SummaryKind::kFile;
constexpr SummaryKind kName = SummaryKind::kName;
constexpr SummaryKind kNumber = SummaryKind::kNumber;

// The drop ranks order the table's figures by how much a game master
// needs them beside each other: the weight and the action totals stay
// longest, the weapons table's rates go first.
constexpr std::array kColumns = {
    SummaryColumn{"file", "ファイル"_sj, N_("the file's name"), kFile, 0, 0, true,
                  [](const Source& s) { return Cell{std::string(s.file)}; }},
    SummaryColumn{"mech", "機体"_sj, N_("the mech's name"), kName, 16, 0, true,
                  [](const Source& s) { return trimmed(s.unit.mech_name); }},
    SummaryColumn{"pilot", "ドーラー"_sj, N_("the pilot's name"), kName, 12, 0, true,
                  [](const Source& s) { return trimmed(s.unit.pilot_name); }},
    SummaryColumn{"weight", "重量"_sj, N_("the computed total weight"), kNumber, 0, 1, true,
                  [](const Source& s) { return number(s.figures.total_weight); }},
    SummaryColumn{"reaction", "反応"_sj, N_("the computed reaction"), kNumber, 0, 5, true,
                  [](const Source& s) { return number(s.figures.reaction); }},
    SummaryColumn{"movement", "移動"_sj, N_("the computed movement"), kNumber, 0, 6, true,
                  [](const Source& s) { return number(s.figures.movement); }},
    SummaryColumn{"at", "AT", N_("the hit total"), kNumber, 0, 2, true,
                  [](const Source& s) { return number(s.figures.action.hit); }},
    SummaryColumn{"df", "DF", N_("the evasion total"), kNumber, 0, 3, true,
                  [](const Source& s) { return number(s.figures.action.evasion); }},
    SummaryColumn{"esc", "ESC", N_("the escape total"), kNumber, 0, 4, true,
                  [](const Source& s) { return number(s.figures.action.escape); }},
    SummaryColumn{"funds", "資金"_sj, N_("the mech's price and the cash"), kNumber, 0, 7, true,
                  [](const Source& s) { return number(s.figures.funds); }},
    SummaryColumn{"weapons", "武器"_sj, N_("the weapons the detailed table lists"), kNumber, 0, 8,
                  true, [](const Source& s) { return number(listed_weapons(s.figures)); }},
    SummaryColumn{"defense", "防御"_sj, N_("the detailed table's overall defence rate"), kNumber, 0,
                  9, true,
                  [](const Source& s) { return number(s.figures.detailed_totals.defense); }},
    SummaryColumn{"hit_taken", "被弾"_sj, N_("the detailed table's overall hit-taken rate"),
                  kNumber, 0, 10, true,
                  [](const Source& s) { return number(s.figures.detailed_totals.hit_taken); }},
    SummaryColumn{"battles", "戦数"_sj, N_("the pilot's battles"), kNumber, 0, 11, false,
                  [](const Source& s) { return number(s.unit.battles); }},
    SummaryColumn{"wins", "勝数"_sj, N_("the pilot's wins"), kNumber, 0, 12, false,
                  [](const Source& s) { return number(s.unit.wins); }},
    SummaryColumn{"destroyed", "破壊"_sj, N_("the units the pilot destroyed"), kNumber, 0, 13,
                  false, [](const Source& s) { return number(s.unit.kills); }},
    SummaryColumn{"price", "価格"_sj, N_("the mech's price"), kNumber, 0, 14, false,
                  [](const Source& s) { return number(s.unit.mech_price); }},
    SummaryColumn{"cash", "所持金"_sj, N_("the cash"), kNumber, 0, 15, false,
                  [](const Source& s) { return number(s.unit.cash); }},
    SummaryColumn{"mechanic_level", "整備Lv"_sj, N_("the mechanic's level"), kNumber, 0, 16, false,
                  [](const Source& s) { return number(s.unit.mechanic_level); }},
    SummaryColumn{"armor", "装甲"_sj, N_("the armour points of the six parts together"), kNumber, 0,
                  17, false, [](const Source& s) { return number(armor_total(s.unit)); }},
};

// The position comes from the distance between addresses, so the column must be the table's own
// element, as summary_column and summary_columns give it. A copy of a SummaryColumn would yield a
// meaningless index.
std::size_t index_of(const SummaryColumn& column) {
  return static_cast<std::size_t>(&column - kColumns.data());
}

// The items of a comma-separated list, empty ones included.
std::vector<std::string_view> items_of(std::string_view list) {
  std::vector<std::string_view> items;
  // Each turn takes the text before the next comma and drops it together with the comma. "a,,b"
  // gives "a", "" and "b". The items are views into the caller's text and must not outlive it.
  for (std::size_t comma; (comma = list.find(',')) != list.npos; list.remove_prefix(comma + 1)) {
    items.push_back(list.substr(0, comma));
  }
  // What is left after the last comma is an item even when empty, so an empty list gives one empty
  // item. No column has an empty key, which is how the two parsers come to refuse an empty list or
  // a stray comma.
  items.push_back(list);
  return items;
}

}  // namespace

std::span<const SummaryColumn> summary_columns() { return kColumns; }

// The match is exact, upper and lower case being different. The pointer leads into the constant
// table, so it can be kept and can be passed to summary_cell.
const SummaryColumn* summary_column(std::string_view key) {
  for (const SummaryColumn& c : kColumns) {
    if (c.key == key) return &c;
  }
  return nullptr;
}

std::string summary_key_list() {
  std::string keys;
  for (const SummaryColumn& c : kColumns) {
    keys += keys.empty() ? "" : ", ";
    keys += c.key;
  }
  return keys;
}

// Makes a cell for each column of the table, shown or not, so that a row can be sorted or filtered
// by a column the output leaves out. The source is just references, needed while the cells are
// made; the cells hold their own text.
SummaryRow summary_row(std::string_view file, const UnitRecord& unit, const Figures& figures) {
  const SummarySource source{file, unit, figures};
  SummaryRow row;
  row.file = file;
  row.cells.reserve(kColumns.size());
  for (const SummaryColumn& c : kColumns) row.cells.push_back(c.value(source));
  return row;
}

// The row must have cells: for a row without figures there is no element to refer to, so callers
// test row.cells first. The reference lasts as long as the row's cells are left unchanged.
const SummaryCell& summary_cell(const SummaryRow& row, const SummaryColumn& column) {
  return row.cells[index_of(column)];
}

std::optional<SummaryColumns> parse_summary_columns(std::string_view list) {
  // "all" counts only as the whole list; in "all,weight" it is looked up as a key and the list is
  // refused.
  if (list == "all") return all_summary_columns();
  SummaryColumns columns;
  for (std::string_view key : items_of(list)) {
    const SummaryColumn* c = summary_column(key);
    if (c == nullptr) return std::nullopt;
    // Order and repeats are kept as typed: "weight,weight" gives the column twice.
    columns.push_back(c);
  }
  return columns;
}

SummaryColumns default_table_columns() {
  SummaryColumns columns;
  for (const SummaryColumn& c : kColumns) {
    if (c.in_table && c.kind != SummaryKind::kFile) columns.push_back(&c);
  }
  // The loop above passes over the file's column, and it is added here as the last. This relies on
  // that column being the first entry of the table.
  columns.push_back(&kColumns.front());
  return columns;
}

SummaryColumns all_summary_columns() {
  SummaryColumns columns;
  for (const SummaryColumn& c : kColumns) columns.push_back(&c);
  return columns;
}

std::optional<std::vector<SummarySort>> parse_summary_sort(std::string_view keys) {
  std::vector<SummarySort> sorts;
  for (std::string_view key : items_of(keys)) {
    SummarySort sort;
    // One minus is taken off. "--weight" leaves "-weight", which is no key, so the whole list is
    // refused.
    if (key.starts_with('-')) {
      sort.descending = true;
      key.remove_prefix(1);
    }
    sort.column = summary_column(key);
    if (sort.column == nullptr) return std::nullopt;
    sorts.push_back(sort);
  }
  return sorts;
}

void sort_summary(std::vector<SummaryRow>& rows, std::span<const SummarySort> keys) {
  // -1, 0 or 1 as a comes before, with or after b on one key.
  auto order = [](const SummaryRow& a, const SummaryRow& b, const SummarySort& key) {
    const SummaryCell& x = summary_cell(a, *key.column);
    const SummaryCell& y = summary_cell(b, *key.column);
    int o = 0;
    // The numbers are compared, not subtracted, as the difference of two 64-bit values can
    // overflow.
    if (key.column->kind == SummaryKind::kNumber) {
      o = x.number < y.number ? -1 : x.number > y.number ? 1 : 0;
    } else {
      o = x.text.compare(y.text);
      // compare may give any negative or positive number; cutting it to -1 or 1 makes it safe to
      // negate for a descending key.
      o = o < 0 ? -1 : o > 0 ? 1 : 0;
    }
    // A tie stays 0 under negation, so a descending key does not reverse rows that are equal on
    // it.
    return key.descending ? -o : o;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const SummaryRow& a, const SummaryRow& b) {
    // Settled before any key, because order reads cells that such a row lacks, and outside the
    // keys, so that a descending sort still leaves these rows last. Two rows without cells give
    // false both ways and count as equal, as the sort requires.
    if (a.cells.empty() || b.cells.empty()) return !a.cells.empty() && b.cells.empty();
    for (const SummarySort& key : keys) {
      // The first key that differs decides. With "-weight,pilot", weights of 300 and 250 put the
      // 300 first whatever the pilots; two of 300 go on to the pilots' names.
      if (int o = order(a, b, key); o != 0) return o < 0;
    }
    return false;
  });
}

}  // namespace qm
