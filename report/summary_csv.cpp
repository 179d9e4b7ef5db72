/*
 * Builds the whole CSV as one string: the heading, a line for each row, then the sum and mean
 * lines when asked for. Whether a row has an error is settled first, since that adds a last column
 * to the heading and to the lines under it. Fields pass through CsvLine, which places the commas
 * and leaves the quoting to append_field. Texts are converted before they are quoted, so the
 * quoting looks at the bytes that are written.
 */
#include "report/summary_csv.h"

#include <algorithm>

#include "sjis/format.h"
#include "sjis/literal.h"

namespace qm {
namespace {

// A field quoted only where it must be, its quotes doubled.
void append_field(std::string& text, std::string_view field) {
  // A field such as 5"x takes the quoted path and comes out as "5""x"; one without these four
  // characters is copied as it is.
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

std::string converted(const SummaryCsvForm& form, std::string_view text, bool file) {
  return form.convert != nullptr ? form.convert(text, file) : std::string(text);
}

// One field a column, then the error's when the CSV has that column.
class CsvLine {
 public:
  // Keeps references to the text and the form, so both must outlive the line. After end() the same
  // object starts the next line without a leading comma.
  CsvLine(std::string& text, const SummaryCsvForm& form) : text_(text), form_(form) {}
  void field(std::string_view bytes) {
    if (!first_) text_ += ',';
    first_ = false;
    append_field(text_, bytes);
  }
  void end() {
    text_ += form_.line_end;
    first_ = true;
  }

 private:
  std::string& text_;
  const SummaryCsvForm& form_;
  bool first_ = true;
};

// 合計 or 平均 in the first column that is not a number's, else in the
// last (the error's, when there is one).
void append_figures(CsvLine& line, const std::vector<const SummaryRow*>& rows,
                    const SummaryColumns& columns, const SummaryCsvForm& form, bool sum,
                    bool errors) {
  const std::string label = converted(form, sum ? "合計"_sj : "平均"_sj, false);
  bool labelled = false;
  for (const SummaryColumn* c : columns) {
    if (c->kind != SummaryKind::kNumber) {
      line.field(labelled ? "" : label);
      labelled = true;
      continue;
    }
    std::int64_t total = 0;
    for (const SummaryRow* r : rows) total += summary_cell(*r, *c).number;
    // The mean divides by the number of rows given, so there must be at least one. Values 10 and
    // 15 give 25 and 12.5.
    line.field(sum ? format("%lld", static_cast<long long>(total))
                   : format("%.1f", static_cast<double>(total) / static_cast<double>(rows.size())));
  }
  // With an error column this field is written in either case, empty or with the label, to keep
  // the line as long as the heading. Without one it is added just when no column could take the
  // label.
  if (!labelled || errors) line.field(labelled ? "" : label);
  line.end();
}

}  // namespace

std::string summary_csv(const std::vector<SummaryRow>& rows, const SummaryColumns& columns,
                        const SummaryCsvForm& form) {
  const bool errors =
      std::any_of(rows.begin(), rows.end(), [](const SummaryRow& r) { return !r.error.empty(); });
  std::string text;
  CsvLine line(text, form);
  for (const SummaryColumn* c : columns) {
    line.field(form.japanese_headings ? converted(form, c->heading, false) : std::string(c->key));
  }
  if (errors) line.field(form.japanese_headings ? converted(form, "エラー"_sj, false) : "error");
  line.end();
  std::vector<const SummaryRow*> with_figures;
  for (const SummaryRow& row : rows) {
    for (const SummaryColumn* c : columns) {
      // A row without figures still fills its columns, with the file's name from the row itself
      // and empty fields elsewhere, so that its error lands in the last column.
      if (row.cells.empty()) {
        line.field(c->kind == SummaryKind::kFile ? converted(form, row.file, true) : "");
      } else if (c->kind == SummaryKind::kNumber) {
        line.field(format("%lld", static_cast<long long>(summary_cell(row, *c).number)));
      } else {
        line.field(converted(form, summary_cell(row, *c).text, c->kind == SummaryKind::kFile));
      }
    }
    if (errors) line.field(row.error);
    line.end();
    // Rows without figures stay out of the sum and out of the mean's divisor.
    if (!row.cells.empty()) with_figures.push_back(&row);
  }
  // The test for an empty list keeps the mean from dividing by zero.
  if (form.totals && !with_figures.empty()) {
    append_figures(line, with_figures, columns, form, true, errors);
    append_figures(line, with_figures, columns, form, false, errors);
  }
  return text;
}

}  // namespace qm
