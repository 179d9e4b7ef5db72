/*
 * Builds the help text, the version line and the usage error message. help_text walks the tables
 * of sections, options, modes and summary columns, so an entry added to one of them appears in the
 * help without a change here, while two helpers keep the texts aligned. Only report_usage_error
 * writes to a stream; the other two functions return their text to the caller.
 */
#include "app/usage.h"

#include <algorithm>
#include <string>

#include "app/build_version.h"
#include "app/modes.h"
#include "app/options.h"
#include "report/sections.h"
#include "report/summary.h"
#include "sjis/messages.h"

namespace qm {
namespace {

// Appends text, each line break followed by indent blanks.
void append_indented(std::string& help, std::string_view text, std::size_t indent) {
  // The final line break is added after the loop, so no blanks follow it. A text that itself ended
  // in a line break would leave a line of blanks.
  for (char c : text) {
    help += c;
    if (c == '\n') help.append(indent, ' ');
  }
  help += '\n';
}

// "      --name=VALUE      text" ("--name[=VALUE]" for a value that may
// be left out): the text starts in column 25, or on the next line when the
// name leaves no room.
void append_long_option(std::string& help, std::string_view name, std::string_view value_name,
                        std::string_view text, bool value_optional = false) {
  constexpr std::size_t kTextColumn = 24;
  std::string column = "      --";
  column += name;
  if (!value_name.empty()) {
    column += value_optional ? "[=" : "=";
    column += value_name;
    if (value_optional) column += ']';
  }
  // At least two blanks must separate the name from its text: 22 characters still fit, as 22 + 2
  // is 24, while 23 send the text to the next line.
  if (column.size() + 2 > kTextColumn) {
    column += '\n';
    // The size already includes the line break, so this adds the full 24 blanks after it.
    column.resize(column.size() + kTextColumn, ' ');
  } else {
    column.resize(kTextColumn, ' ');
  }
  help += column;
  append_indented(help, text, kTextColumn);
}

}  // namespace

std::string help_text(std::string_view here) {
  std::string help =
      tr("Usage: qmview [OPTION]... [--] [FILE]...\n"
         "Show each unit data FILE as a report on standard output. A banner\n"
         "and a status line for each file go to standard error. Both streams\n"
         "are UTF-8 in a UTF-8 locale and Shift-JIS (code page 932) in any\n"
         "other, unless --encoding or QMVIEW_ENCODING says.\n");
  if (!here.empty()) help.append(tr("Standard output here: ")).append(here).append(".\n");
  help += '\n';
  help +=
      tr("Detail of each section: / or -, the letter in either case, then\n"
         "the level n. Every level is 1 unless set; 0 or less leaves the\n"
         "section out.\n");
  // The usage test searches for the sections, output options, modes, mode options and info options
  // in this order, each from where the last was found, so reordering these loops fails it.
  for (const Section& section : report_sections()) {
    help += "  /";
    help += section.letter;
    help += "n   ";
    // The indent of 8 is the width of the prefix built above: "  /", the letter and "n   ".
    append_indented(help, tr(section.name) + ": " + tr(section.help), 8);
  }
  help += '\n';
  for (const LongOption& o : output_options()) {
    append_long_option(help, o.name, o.value_name, tr(o.help));
  }
  for (const OutputMode& m : output_modes()) {
    // A mode with an empty option has no name to list.
    if (!m.option.empty()) {
      append_long_option(help, m.option, m.value_name, tr(m.help), !m.value_required);
    }
  }
  for (const LongOption& o : mode_options()) {
    append_long_option(help, o.name, o.value_name, tr(o.help));
  }
  for (const LongOption& o : info_options()) {
    append_long_option(help, o.name, o.value_name, tr(o.help));
  }
  help += "      --                ";
  help += tr("end the options; the rest are file names\n");
  help += '\n';
  // The usage test finds this list by the first words of the heading and reads keys until a line
  // does not start with two blanks; the empty line after the list ends it.
  help += tr("Keys of the summary's columns (--columns, --sort, --where):\n");
  for (const SummaryColumn& c : summary_columns()) {
    std::string line = "  ";
    line += c.key;
    // Keys of up to 14 characters share text column 18, and longer ones just get two blanks: a key
    // of 17 makes a line of 19, padded to 21.
    line.resize(std::max<std::size_t>(line.size() + 2, 18), ' ');
    help += line;
    help += tr(c.help);
    help += '\n';
  }
  help += '\n';
  help +=
      tr("Options end at the first FILE. Long options may be shortened.\n"
         "QMVIEW_ENCODING and QMVIEW_AMBIGUOUS set the defaults of --encoding\n"
         "and --ambiguous.\n");
  help += '\n';
  help +=
      tr("Exit status: 0 if every FILE was loaded, 1 if any could not be\n"
         "loaded (with --check: if any has an error, or with --strict a\n"
         "warning; with --write: if nothing was written; with --diff: if the\n"
         "units differ), 2 for a usage error (with --diff: also for trouble).\n");
  help += '\n';
  help += tr("Examples:\n");
  // The commands stay outside tr, so a translation changes only the words beside them.
  help += "  qmview /W2 /G2 /A2 unit.dat         ";
  help += tr("the report with its detailed tables\n");
  help += "  qmview --check *.dat                ";
  help += tr("where the files depart from the layout\n");
  help += "  qmview --summary=csv *.dat > u.csv  ";
  help += tr("a line a unit, for a spreadsheet\n");
  return help;
}

// The project's version, and the commit of a build from a git checkout.
std::string_view version_line() { return "qmview " QMVIEW_FULL_VERSION "\n"; }

void report_usage_error(RunOutput& io, std::string_view what) {
  // The message is put together first and written with one call. The line break after what is
  // added here, so callers pass it without one.
  std::string message = "qmview: ";
  message.append(what);
  message += '\n';
  message.append(tr("Try 'qmview --help' for more information.\n"));
  write_err(io, message);
}

}  // namespace qm
