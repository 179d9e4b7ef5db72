// The line a run that shows files writes on standard error for each:
// 表示データ -> "NAME" before the report of a file that loaded, or
// 読み込みエラー -> "NAME" in its place. The name goes as a name
// (Sink::write_name), so that a converting sink shows it as the system
// gave it. The command line and the web page write it through this alone.
#pragma once

#include <string_view>

#include "platform/sink.h"

namespace qm {

void write_status_line(Sink& err, bool loaded, std::string_view file_name);

}  // namespace qm
