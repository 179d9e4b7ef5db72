// --summary: one row a unit that loaded and passes --where, from the
// figures its report would show, then the count; the banner and the
// status lines of files that could not be loaded as in a report run (the
// lines of those that loaded would push the table off the screen). The
// rows are written after the last file, since --sort may reorder them.
// --summary=csv writes the same columns as CSV.
//
// A unit that memory ran out for, anywhere while it was handled, shows no
// figure: the table leaves it out and its count says so, the CSV gives
// it a row with its name and the error.
#include <memory>
#include <string>
#include <vector>

#include "app/file_status.h"
#include "app/modes.h"
#include "report/figures.h"
#include "report/summary.h"
#include "report/summary_csv.h"
#include "report/summary_filter.h"
#include "report/summary_table.h"
#include "sjis/messages.h"
#include "sjis/utf8_sink.h"

namespace qm {
namespace {

// Spreadsheets take a CSV file for UTF-8 only when it starts with one.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kOutOfMemory = "out of memory";

class SummaryHandler : public FileHandler {
 public:
  SummaryHandler(const CommandLine& command, RunOutput& io)
      : command_(command), io_(io), status_(command, io) {}

  bool handle(const std::string& name) override {
    const int reports_before = io_.memory.reports();
    LoadResult loaded = status_.load(name, std::move(record_));
    if (loaded.failure == LoadFailure::kOutOfMemory) ran_out_of_memory(name);
    if (!loaded.unit) return false;
    SummaryRow row = summary_row(name, *loaded.unit, compute_figures(*loaded.unit));
    record_ = std::move(loaded.unit);
    // Memory that ran out on the way left a field unread or a figure not
    // worked out: the row would show wrong values for the file's.
    if (io_.memory.reports() != reports_before) {
      ran_out_of_memory(name);
      return false;
    }
    if (summary_filters_hold(command_.filters, row)) rows_.push_back(std::move(row));
    return true;
  }

  void ran_out_of_memory(const std::string& name) override {
    rows_.push_back(SummaryRow{name, {}, std::string(kOutOfMemory)});
  }

  std::vector<SummaryRow>& rows() { return rows_; }

 private:
  const CommandLine& command_;
  RunOutput& io_;
  FileStatus status_;
  std::unique_ptr<UnitRecord> record_;  // the last file's, to load the next into
  std::vector<SummaryRow> rows_;
};

// What is written, kept to be written whole once it is all made: memory
// that runs out while the table is made leaves none of it.
class KeptSink : public Sink {
 public:
  void write(std::string_view bytes) override { parts_.push_back({std::string(bytes), false}); }
  void write_name(std::string_view name) override { parts_.push_back({std::string(name), true}); }
  void write_to(Sink& out) const {
    for (const Part& p : parts_) p.name ? out.write_name(p.bytes) : out.write(p.bytes);
  }

 private:
  struct Part {
    std::string bytes;
    bool name;
  };
  std::vector<Part> parts_;
};

// The text converted as --utf8 converts it; a file's name as it shows the
// system's file names.
std::string to_utf8(std::string_view text, bool file) {
  StringSink utf8;
  Utf8Sink convert(utf8);
  if (file) {
    convert.write_name(text);
  } else {
    convert.write(text);
  }
  convert.finish();
  return std::move(utf8.text);
}

void write_csv(const CommandLine& command, const std::vector<SummaryRow>& rows, Sink& out) {
  SummaryCsvForm form;
  form.japanese_headings = command.japanese_headings;
  form.totals = command.totals;
  // Each text is converted on its own, so that the CSV's own line ends
  // stay CR LF.
  form.line_end = out.adds_carriage_returns() ? "\n" : "\r\n";
  const bool utf8 = summary_writes_utf8(command);
  if (utf8) form.convert = to_utf8;
  const SummaryColumns columns = command.summary_columns.value_or(all_summary_columns());
  std::string text = summary_csv(rows, columns, form);
  if (utf8) out.write(kByteOrderMark);
  out.write(text);
}

}  // namespace

bool take_summary_form(CommandLine& command, std::string_view value, std::string_view shown) {
  if (value == "table") {
    command.summary_form = SummaryForm::kTable;
  } else if (value == "csv") {
    command.summary_form = SummaryForm::kCsv;
  } else {
    return reject_value(command, value, shown, N_("table or csv"));
  }
  return true;
}

bool summary_writes_utf8(const CommandLine& command) {
  return command.summary_form == SummaryForm::kCsv && command.encoding != Encoding::kShiftJis;
}

int run_summary(const CommandLine& command, RunOutput& io) {
  write_banner(command, io);
  SummaryHandler handler(command, io);
  int status = handle_files(command.file_names, handler, io);
  // Memory that runs out from here on leaves no table at all: the driver's
  // message stands for it, and the run fails.
  try {
    std::vector<SummaryRow>& rows = handler.rows();
    sort_summary(rows, command.summary_sort);
    if (command.summary_form == SummaryForm::kCsv) {
      write_csv(command, rows, io.out);
    } else {
      const SummaryTableFit fit{io.out_width, command.summary_columns.has_value()};
      KeptSink table;
      write_summary_table(table, rows, command.summary_columns.value_or(default_table_columns()),
                          fit);
      table.write_to(io.out);
    }
  } catch (const std::bad_alloc&) {
    io.memory.report();
    status = 1;
  }
  io.out.flush();
  return status;
}

}  // namespace qm
