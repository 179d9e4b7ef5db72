/*
 * Turns findings into diagnostic lines on a sink, and builds the findings that stand for a file as
 * a whole.
 */
#include "report/findings_text.h"

#include "sjis/escaped_name.h"
#include "sjis/format.h"
#include "sjis/messages.h"

namespace qm {

void write_finding(Sink& out, std::string_view file_name, const Finding& finding) {
  // The name goes as a name: in UTF-8 output one in UTF-8 stays as it is.
  out.write_name(escaped_name(file_name));
  std::string text = format(":%d:%d: ", finding.line, finding.field);
  text += level_name(finding.level);
  text += ": ";
  // Appended, not passed through format, so a percent sign in a message stays plain text.
  text += finding.message;
  text += '\n';
  out.write(text);
}

void write_findings(Sink& out, std::string_view file_name, const std::vector<Finding>& findings) {
  for (const Finding& f : findings) write_finding(out, file_name, f);
}

Finding cannot_open_finding() {
  return Finding{0, 0,
                 tr("cannot be opened (missing, a directory, or not readable): "
                    "the viewer shows nothing for it")};
}

// The reason is copied into a string first, since a string_view need not end in the null byte that
// %s relies on.
Finding cannot_read_finding(std::string_view reason) {
  return Finding{0, 0,
                 format(tr("cannot be read (%s): the viewer shows nothing for it").c_str(),
                        std::string(reason).c_str())};
}

Finding out_of_memory_finding() {
  return Finding{0, 0, tr("memory ran out: the file is not checked")};
}

}  // namespace qm
