/*
 * Checks the named files in order, writes their findings to the shared standard output and folds
 * the results into one exit status. A file with findings, or one for which memory ran out, sets
 * the status to 1 but does not stop the loop.
 */
#include "app/check_run.h"

#include <new>
#include <optional>

#include "platform/output.h"
#include "report/findings_text.h"
#include "sjis/out_of_memory.h"
#include "unitfile/unit_check.h"

namespace qm {
namespace {

void write_finding(const std::string& name, int line, int field, std::string_view message) {
  std::string text;
  append_finding(text, name, line, field, message);
  out().write(text);
}

// False when the file has a finding.
bool check_file(const std::string& name) {
  std::optional<std::vector<Finding>> findings = check_unit_file(name);
  // No value means the file was not opened; an empty list means it was checked and nothing was
  // found.
  if (!findings) {
    write_finding(name, 0, 0,
                  "cannot be opened (missing, a directory, or not readable): the viewer "
                  "shows nothing for it");
    return false;
  }
  for (const Finding& f : *findings) write_finding(name, f.line, f.field, f.message);
  return findings->empty();
}

}  // namespace

int check_files(const std::vector<std::string>& names) {
  bool clean = true;
  for (const std::string& name : names) {
    try {
      if (!check_file(name)) clean = false;
    } catch (const std::bad_alloc&) {
      report_out_of_memory();
      write_finding(name, 0, 0, "memory ran out: the file is not checked");
      clean = false;
    }
  }
  out().flush();
  return clean ? 0 : 1;
}

}  // namespace qm
