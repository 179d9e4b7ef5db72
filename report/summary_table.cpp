#include "report/summary_table.h"

#include <algorithm>
#include <new>

#include "sjis/east_asian_width.h"
#include "sjis/escaped_name.h"
#include "sjis/fit.h"
#include "sjis/format.h"
#include "sjis/literal.h"
#include "sjis/utf8_text.h"

namespace qm {
namespace {

// A name wider than this is written whole in a pipe but does not widen
// its column further: a hostile name of a megabyte must not pad every
// row to a megabyte.
constexpr std::size_t kWidestPadded = 200;

// How many columns a terminal gives a file's name as write_name shows it.
std::size_t name_columns(std::string_view name) {
  if (!file_name_is_utf8(name)) return name.size();
  std::size_t columns = 0;
  for (std::size_t at = 0; at < name.size();) {
    Utf8Char c = utf8_char_at(name, at);
    columns += static_cast<std::size_t>(display_columns(c.point, AmbiguousWidth::kNarrow));
    at += c.length;
  }
  return columns;
}

// The folder that every name begins with, up to its last "/" (a "\" too
// where the names are ASCII so far), or "" when they share none.
std::string_view shared_folder(const std::vector<const SummaryRow*>& rows) {
  if (rows.empty()) return {};
  std::string_view first = rows.front()->file;
  std::size_t common = first.size();
  for (const SummaryRow* row : rows) {
    std::size_t n = 0;
    while (n < common && n < row->file.size() && row->file[n] == first[n]) ++n;
    common = n;
  }
  std::size_t end = 0;
  bool ascii = true;
  for (std::size_t i = 0; i < common; ++i) {
    unsigned char c = static_cast<unsigned char>(first[i]);
    if (c >= 0x80) ascii = false;
    if (c == '/' || (c == '\\' && ascii)) end = i + 1;
  }
  return first.substr(0, end);
}

struct Figure {
  std::string sum;
  std::string mean;
};

struct Layout {
  const SummaryColumn* column;
  std::size_t width;
  Figure figure;  // a number's
};

std::string digits(std::int64_t n) { return format("%lld", static_cast<long long>(n)); }

std::string mean_of(std::int64_t sum, std::size_t count) {
  return format("%.1f", static_cast<double>(sum) / static_cast<double>(count));
}

Layout layout_of(const SummaryColumn& c, const std::vector<const SummaryRow*>& rows,
                 const std::vector<std::string>& files, const SummaryTableFit& fit) {
  Layout l{&c, c.heading.size(), {}};
  if (c.kind == SummaryKind::kFile) {
    for (const std::string& f : files) l.width = std::max(l.width, name_columns(f));
  } else if (c.kind == SummaryKind::kName) {
    std::size_t widest = l.width;
    for (const SummaryRow* r : rows) widest = std::max(widest, summary_cell(*r, c).text.size());
    widest = std::min(widest, kWidestPadded);
    if (fit.width > 0 && c.fitted_width > 0) {
      widest = std::min(widest, std::max(l.width, static_cast<std::size_t>(c.fitted_width)));
    }
    l.width = widest;
  } else {
    std::int64_t sum = 0;
    for (const SummaryRow* r : rows) {
      std::int64_t n = summary_cell(*r, c).number;
      sum += n;
      l.width = std::max(l.width, digits(n).size());
    }
    if (!rows.empty()) {
      l.figure = {digits(sum), mean_of(sum, rows.size())};
      l.width = std::max({l.width, l.figure.sum.size(), l.figure.mean.size()});
    }
  }
  return l;
}

std::size_t table_width(const std::vector<Layout>& layout) {
  std::size_t width = layout.empty() ? 0 : layout.size() - 1;
  for (const Layout& l : layout) width += l.width;
  return width;
}

// Leaves out the figures of the highest rank while the table is wider
// than the terminal; gives their headings.
std::vector<std::string_view> drop_to_fit(std::vector<Layout>& layout, std::size_t width) {
  std::vector<std::string_view> dropped;
  while (table_width(layout) > width) {
    auto last = std::max_element(
        layout.begin(), layout.end(),
        [](const Layout& a, const Layout& b) { return a.column->drop_rank < b.column->drop_rank; });
    if (last == layout.end() || last->column->drop_rank == 0) break;
    dropped.push_back(last->column->heading);
    layout.erase(last);
  }
  return dropped;
}

// Writes a line of cells with one blank between two; texts are
// left-aligned, numbers right-aligned. A file's name goes through
// write_name. The blanks after the last cell are left out.
class LineWriter {
 public:
  explicit LineWriter(Sink& out) : out_(out) {}

  void left(std::string_view text, std::size_t width, std::size_t text_columns) {
    start();
    if (!text.empty()) {
      write_blanks();
      line_ += text;
    }
    blanks_ += width > text_columns ? width - text_columns : 0;
  }
  void name(std::string_view file, std::size_t width) {
    start();
    write_blanks();
    out_.write(line_);
    line_.clear();
    out_.write_name(file);
    const std::size_t used = name_columns(file);
    blanks_ += width > used ? width - used : 0;
  }
  void right(std::string_view text, std::size_t width) {
    start();
    blanks_ += width > text.size() ? width - text.size() : 0;
    write_blanks();
    line_ += text;
  }
  void text(std::string_view bytes) { line_ += bytes; }
  void end() {
    line_ += '\n';
    out_.write(line_);
    line_.clear();
    cells_ = 0;
    blanks_ = 0;
  }

 private:
  void start() {
    if (cells_++ > 0) ++blanks_;
  }
  void write_blanks() {
    line_.append(blanks_, ' ');
    blanks_ = 0;
  }

  Sink& out_;
  std::string line_;
  int cells_ = 0;           // on the line so far
  std::size_t blanks_ = 0;  // owed before the next cell's text
};

void write_heading(LineWriter& w, const std::vector<Layout>& layout) {
  for (const Layout& l : layout) {
    if (l.column->kind == SummaryKind::kNumber) {
      w.right(l.column->heading, l.width);
    } else {
      w.left(l.column->heading, l.width, l.column->heading.size());
    }
  }
  w.end();
}

void write_row(LineWriter& w, const std::vector<Layout>& layout, const SummaryRow& row,
               std::string_view file, const SummaryTableFit& fit) {
  // The names are fitted before anything of the row is written. Memory
  // that runs out for one leaves out the rest of the table, as anywhere
  // else in it: a table without the row would sum figures it does not
  // show.
  std::vector<std::string> names;
  for (const Layout& l : layout) {
    if (l.column->kind != SummaryKind::kName) continue;
    const std::string& text = summary_cell(row, *l.column).text;
    if (fit.width > 0 && text.size() > l.width) {
      std::optional<std::string> fitted = fit_to_width(static_cast<std::int16_t>(l.width), text);
      if (!fitted) throw std::bad_alloc();
      names.push_back(std::move(*fitted));
    } else {
      names.push_back(text);
    }
  }
  std::size_t next_name = 0;
  for (const Layout& l : layout) {
    switch (l.column->kind) {
      case SummaryKind::kFile: w.name(file, l.width); break;
      case SummaryKind::kName: {
        const std::string& text = names[next_name++];
        w.left(text, l.width, text.size());
        break;
      }
      case SummaryKind::kNumber: w.right(digits(summary_cell(row, *l.column).number), l.width);
    }
  }
  w.end();
}

// "省略した列：被弾 防御 武器（--columns=all で全列）", in lines of at most
// `width` columns where the headings allow, broken between two of them;
// the later lines start under the first heading where the widest piece
// still fits there.
void write_dropped(LineWriter& w, const std::vector<std::string_view>& dropped, std::size_t width) {
  std::vector<std::string> pieces(dropped.begin(), dropped.end());
  pieces.back() += "（--columns=all で全列）"_sj.str();
  const std::string label = "省略した列："_sj.str();
  std::size_t widest = 0;
  for (const std::string& piece : pieces) widest = std::max(widest, piece.size());
  const std::string indent(label.size() + widest <= width ? label.size() : 0, ' ');
  std::string line = label;
  bool line_has_piece = false;
  for (const std::string& piece : pieces) {
    if (line_has_piece && line.size() + 1 + piece.size() > width) {
      w.text(line);
      w.end();
      line = indent;
      line_has_piece = false;
    }
    if (line_has_piece) line += ' ';
    line += piece;
    line_has_piece = true;
  }
  w.text(line);
  w.end();
}

// 合計 or 平均 in the first column that is not a number's, else after
// the last.
void write_figures(LineWriter& w, const std::vector<Layout>& layout, std::string_view label,
                   bool sum) {
  bool labelled = false;
  for (const Layout& l : layout) {
    if (l.column->kind == SummaryKind::kNumber) {
      w.right(sum ? l.figure.sum : l.figure.mean, l.width);
    } else {
      w.left(labelled ? "" : label, l.width, labelled ? 0 : label.size());
      labelled = true;
    }
  }
  if (!labelled) w.left(label, 0, label.size());
  w.end();
}

}  // namespace

void write_summary_table(Sink& out, const std::vector<SummaryRow>& rows,
                         const SummaryColumns& columns, const SummaryTableFit& fit) {
  std::vector<const SummaryRow*> shown;
  for (const SummaryRow& r : rows) {
    if (!r.cells.empty()) shown.push_back(&r);
  }
  const std::string_view folder = fit.width > 0 ? shared_folder(shown) : std::string_view();
  std::vector<std::string> files;
  for (const SummaryRow* r : shown) {
    files.push_back(escaped_name(std::string_view(r->file).substr(folder.size())));
  }
  std::vector<Layout> layout;
  for (const SummaryColumn* c : columns) layout.push_back(layout_of(*c, shown, files, fit));
  std::vector<std::string_view> dropped;
  if (fit.width > 0 && !fit.chosen)
    dropped = drop_to_fit(layout, static_cast<std::size_t>(fit.width));

  LineWriter w(out);
  if (!dropped.empty()) write_dropped(w, dropped, static_cast<std::size_t>(fit.width));
  if (!layout.empty()) write_heading(w, layout);
  for (std::size_t i = 0; i < shown.size(); ++i) write_row(w, layout, *shown[i], files[i], fit);
  const int written = static_cast<int>(shown.size());
  const bool any_number = std::any_of(layout.begin(), layout.end(), [](const Layout& l) {
    return l.column->kind == SummaryKind::kNumber;
  });
  if (written > 0 && any_number) {
    write_figures(w, layout, "合計"_sj, true);
    write_figures(w, layout, "平均"_sj, false);
  }
  if (!folder.empty()) {
    w.text("フォルダ："_sj);
    w.name(escaped_name(folder), 0);
    w.end();
  }
  const int not_shown = static_cast<int>(rows.size()) - written;
  std::string count = format("ユニット数：%d"_sj.c_str(), written);
  if (not_shown > 0) append_format(count, " (%d not shown: out of memory)", not_shown);
  w.text(count);
  w.end();
}

}  // namespace qm
