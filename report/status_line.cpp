/*
 * Writes to a sink whether a file loaded, with its quoted name, as one line.
 */
#include "report/status_line.h"

#include "sjis/literal.h"

namespace qm {

void write_status_line(Sink& err, bool loaded, std::string_view file_name) {
  err.write(loaded ? "表示データ"_sj.view() : "読み込みエラー"_sj.view());
  err.write(" -> \"");
  err.write_name(file_name);
  err.write("\"\n");
}

}  // namespace qm
