#include "app/usage.h"

#include <string>

#include "app/build_version.h"
#include "platform/output.h"

namespace qm {

std::string_view help_text() {
  return "Usage: qmview [OPTION]... [--] [FILE]...\n"
         "Show each unit data FILE as a report on standard output, in\n"
         "Shift-JIS (code page 932) unless --utf8 is given. A banner and a\n"
         "status line for each file go to standard error.\n"
         "\n"
         "Detail of each section: / or -, the letter in either case, then\n"
         "the level n. Every level is 1 unless set; 0 or less leaves the\n"
         "section out.\n"
         "  /Dn   pilot: 1 name, age and battle record, 2 also the rates\n"
         "  /Mn   mechanic and funds: 1 or more shows them\n"
         "  /Gn   body: 1 weight, reaction and movement on one line,\n"
         "        2 each broken down into its terms\n"
         "  /An   action: 1 the hit, evasion and escape totals,\n"
         "        2 each total with its terms\n"
         "  /En   equipment: 1 or more shows it\n"
         "  /Wn   weapons: 1 compact table, 2 detailed table\n"
         "\n"
         "      --utf8            write UTF-8 (same as --encoding=utf-8);\n"
         "                        control characters become U+FFFD\n"
         "      --encoding=ENC    write in ENC: sjis (the default) or utf-8\n"
         "      --check           check each FILE against the layout instead:\n"
         "                        FILE:LINE:FIELD: message for each finding\n"
         "      --json            each FILE as one line of JSON (UTF-8) instead\n"
         "      --help            show this help and exit\n"
         "      --version         show the version and exit\n"
         "      --                end the options; the rest are file names\n"
         "\n"
         "Options end at the first FILE. Long options may be shortened.\n"
         "\n"
         "Exit status: 0 if every FILE was loaded, 1 if any could not be\n"
         "loaded (with --check: if any has a finding), 2 for a usage error.\n";
}

// The project's version, and the commit of a build from a git checkout.
std::string_view version_line() { return "qmview " QMVIEW_FULL_VERSION "\n"; }

void report_usage_error(std::string_view what) {
  std::string message = "qmview: ";
  message.append(what);
  message.append("\nTry 'qmview --help' for more information.\n");
  write_err(message);
}

}  // namespace qm
