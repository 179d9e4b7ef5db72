/*
 * Writes the layout table out as a file whose values are computed from each field's line and
 * position.
 */
#include "support/unit_files.h"

#include "unitfile/unit_layout.h"

namespace qm::test {

std::string numbered_unit_file(std::string_view line_end, std::string_view dropped) {
  std::string file;
  int line = 1;
  for (const FieldInfo& f : unit_fields()) {
    // One line end for each change of line, so the table must run in file order without skipping a
    // line.
    if (f.line != line) {
      file += line_end;
      line = f.line;
    }
    if (f.position > 1) file += ',';
    std::string place = std::to_string(f.line) + "." + std::to_string(f.position);
    switch (f.letter) {
      case 'l': file += std::to_string(f.line * 1000000 + f.position); break;
      case 'd': file += std::to_string(f.line * 100 + f.position); break;
      case 's': file += "\"" + place + "\""; break;
      default: file += dropped; break;
    }
  }
  file += line_end;
  return file;
}

}  // namespace qm::test
