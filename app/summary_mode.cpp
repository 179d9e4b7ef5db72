// --summary: one row a unit that loaded, from the figures its report
// would show, then the count; the banner and the status lines as in a
// report run. The rows are written after the last file, since --sort may
// reorder them. --summary=csv writes the same columns as CSV.
#include <memory>
#include <string>
#include <vector>

#include "app/file_status.h"
#include "app/modes.h"
#include "report/figures.h"
#include "report/summary.h"
#include "sjis/utf8_sink.h"

namespace qm {
namespace {

// Spreadsheets take a CSV file for UTF-8 only when it starts with one.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class SummaryHandler : public FileHandler {
 public:
  SummaryHandler(const CommandLine& command, RunOutput& io) : status_(command, io) {}

  bool handle(const std::string& name) override {
    LoadResult loaded = status_.load(name, std::move(record_));
    if (!loaded.unit) return false;
    rows_.push_back(summary_row(name, *loaded.unit, compute_figures(*loaded.unit)));
    record_ = std::move(loaded.unit);
    return true;
  }

  std::vector<SummaryRow>& rows() { return rows_; }

 private:
  FileStatus status_;
  std::unique_ptr<UnitRecord> record_;  // the last file's, to load the next into
  std::vector<SummaryRow> rows_;
};

class AppendSink : public Sink {
 public:
  explicit AppendSink(std::string& text) : text_(text) {}
  void write(std::string_view bytes) override { text_.append(bytes); }

 private:
  std::string& text_;
};

// The text converted as --utf8 converts it; with a name, as it shows the
// system's file names.
std::string to_utf8(std::string_view text, bool name) {
  std::string utf8;
  AppendSink sink(utf8);
  Utf8Sink convert(sink);
  if (name) {
    convert.write_name(text);
  } else {
    convert.write(text);
  }
  convert.finish();
  return utf8;
}

// The CSV in UTF-8. Each name is converted on its own, so that the CSV's
// own line ends stay CR LF.
void write_utf8_csv(std::vector<SummaryRow>& rows, Sink& out) {
  const std::string_view line_end = out.adds_carriage_returns() ? "\n" : "\r\n";
  for (SummaryRow& row : rows) {
    row.file = to_utf8(row.file, true);
    row.mech_name = to_utf8(row.mech_name, false);
    row.pilot_name = to_utf8(row.pilot_name, false);
  }
  out.write(kByteOrderMark);
  out.write(summary_csv(rows, line_end));
}

}  // namespace

bool take_summary_form(CommandLine& command, std::string_view value, std::string_view shown) {
  if (value == "table") {
    command.summary_form = SummaryForm::kTable;
  } else if (value == "csv") {
    command.summary_form = SummaryForm::kCsv;
  } else {
    return reject_value(command, value, shown, "table or csv");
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
    if (command.summary_sort) sort_summary(rows, *command.summary_sort);
    if (command.summary_form == SummaryForm::kCsv && summary_writes_utf8(command)) {
      write_utf8_csv(rows, io.out);
    } else if (command.summary_form == SummaryForm::kCsv) {
      io.out.write(summary_csv(rows, io.out.adds_carriage_returns() ? "\n" : "\r\n"));
    } else {
      io.out.write(summary_table(rows));
    }
  } catch (const std::bad_alloc&) {
    io.memory.report();
    status = 1;
  }
  io.out.flush();
  return status;
}

}  // namespace qm
