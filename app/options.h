// The command line: options first, then the names of unit data files.
// The options are those of three tables: a level option for each report
// section (/D2 or -d2, report/sections.h), the long options below
// (output_options, mode_options, info_options) and one long option for each output mode
// that is not the report (app/modes.h); "--" ends the options, and every
// later argument is a name.
//
// Option reading ends at the first argument that does not begin with "/"
// or "-", and at an argument such as /home/me/unit.dat that begins with
// "/" and holds another "/": that is a path, not an option. Unknown
// options with one "-" or "/" are passed over without a word; an unknown
// long option is a usage error. A long option may be shortened to any
// beginning of its name (--u, --enc=utf-8), as GNU tools allow; a whole
// name wins over longer names it begins, and a beginning that several
// names share is a usage error.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_options.h"
#include "report/summary.h"
#include "report/summary_filter.h"
#include "unitfile/input_text.h"

namespace qm {

// kAuto: as the locale says (app/stream_text.h).
enum class Encoding { kAuto, kShiftJis, kUtf8 };

// How East Asian ambiguous characters are drawn in UTF-8 output; kAuto:
// narrow, but as converted on a Windows console.
enum class Ambiguous { kAuto, kNarrow, kWide };

// What the command line asks for. Help, the version and a usage error end
// option reading where they stand, so the first of them decides.
enum class Request { kRun, kHelp, kVersion, kUsageError };

// What a run does with each file.
enum class Mode { kView, kCheck, kJson, kSummary, kWrite, kDiff };

// The two forms of --summary: columns for reading, CSV for spreadsheets.
enum class SummaryForm { kTable, kCsv };

struct CommandLine {
  ReportOptions report;
  // Nothing when not given: the user's default holds (app/stream_text.h).
  std::optional<Encoding> encoding;
  std::optional<Ambiguous> ambiguous;
  bool quiet = false;
  // Option reading ended at "--": what follows is meant as file names.
  bool options_ended_by_dashes = false;
  Request request = Request::kRun;
  Mode mode = Mode::kView;
  SummaryForm summary_form = SummaryForm::kTable;
  // --sort's keys; none keeps the command line's order.
  std::vector<SummarySort> summary_sort;
  // --columns: the summary's columns; nothing: the table's own, and
  // every column in the CSV.
  std::optional<SummaryColumns> summary_columns;
  bool totals = false;             // --totals: the CSV's 合計 and 平均 rows
  bool japanese_headings = false;  // --headings=ja: the CSV's heading row
  // --where, each given: a unit is shown when all hold.
  std::vector<SummaryFilter> filters;
  InputEncoding input_encoding = InputEncoding::kAuto;
  // The value of the option that chose the mode: OUT of --write=OUT.
  std::string mode_value;
  bool strict = false;      // --check: warnings count
  bool from_json = false;   // --write: the input is JSON Lines
  bool force = false;       // --write: an existing file may be replaced
  bool diff_json = false;   // --diff --json: the differences as JSON
  std::string usage_error;  // what was wrong, for kUsageError
  // What option reading passed over that a person at a terminal is told
  // of (app/hints.h): -h and -V as given, which ask for nothing, and a
  // level option without its number ("/W") right before a first file
  // name that is a number ("2").
  std::vector<std::string> help_letters;
  std::string level_apart;
  std::vector<std::string> file_names;
};

// Reads the arguments that follow the program name.
CommandLine parse_command_line(const std::vector<std::string>& args);

// A long option other than those that choose an output mode (those come
// from app/modes.h).
struct LongOption {
  std::string_view name;
  // What the option's value stands for in --help ("ENC"); empty when it
  // takes none.
  std::string_view value_name;
  // Its --help text; a line break goes on in the same column.
  std::string_view help;
  // Takes the option and its value (shown: the option's full name, for a
  // message). False when option reading ends here: for help, the version
  // or a usage error, which it sets in command.
  bool (*take)(CommandLine& command, std::string_view value, std::string_view shown);
  // The one mode the option goes with, and the end of the usage error when
  // it is given without it ("option '--strict' goes with '--check' only");
  // kView and empty for an option of every mode.
  Mode mode = Mode::kView;
  std::string_view without_mode = {};
};

// The long options in the order --help lists them: those of the output
// and the input, then one for each mode that an option chooses, then
// those that go with a mode, then those that take the place of a run. An
// entry in any table is an option.
std::span<const LongOption> output_options();
std::span<const LongOption> mode_options();
std::span<const LongOption> info_options();

// Which of names a long option given as `given` (without its "--") means:
// the index of the name it is, else of the only name it begins.
inline constexpr int kNoOption = -1;
inline constexpr int kAmbiguousOption = -2;  // it begins several names
int match_long_option(std::span<const std::string_view> names, std::string_view given);

// The value of --encoding (and of QMVIEW_ENCODING): auto, utf-8 or utf8,
// sjis or cp932, in either case. Nothing for any other.
std::optional<Encoding> encoding_named(std::string_view value);

// The value of --ambiguous (and of QMVIEW_AMBIGUOUS): auto, narrow or
// wide, in either case. Nothing for any other.
std::optional<Ambiguous> ambiguous_named(std::string_view value);

// The usage error of a value that an option (given_to "--sort") or an
// environment variable (given_to "QMVIEW_ENCODING") does not take, with
// the values it does: "invalid argument 'x' for '--sort' (use ...)",
// "invalid value 'x' of QMVIEW_ENCODING (use ...)". The value is escaped
// as a name is (sjis/escaped_name.h), so that no byte the user gave can
// drive the terminal the message goes to.
std::string invalid_value_message(std::string_view value, std::string_view given_to,
                                  std::string_view choices);

// For an option's take: sets that usage error in command; false.
bool reject_value(CommandLine& command, std::string_view value, std::string_view shown,
                  std::string_view choices);

// The values of --encoding and --ambiguous, for such a message.
std::string_view encoding_choices();
std::string_view ambiguous_choices();

// Whether an argument would be read as an option where options are read:
// "/W2", "-w2", "--utf8", but not "/home/me/unit.dat", "-" or "/".
bool looks_like_option(std::string_view arg);

}  // namespace qm
