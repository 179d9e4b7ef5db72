#include "report/findings_text.h"

#include "sjis/escaped_name.h"
#include "sjis/format.h"

namespace qm {

void append_finding(std::string& text, std::string_view file_name, int line, int field, Level level,
                    std::string_view message) {
  append_escaped_name(text, file_name);
  append_format(text, ":%d:%d: ", line, field);
  text += level_name(level);
  text += ": ";
  text += message;
  text += '\n';
}

std::string findings_text(std::string_view file_name, const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings)
    append_finding(text, file_name, f.line, f.field, f.level, f.message);
  return text;
}

}  // namespace qm
