// The viewer as a library: from the bytes of a unit data file to what the
// command-line tool writes for it, as a string. Nothing here touches the
// standard streams or any other state of the process, so a program with
// no console (a web page, an editor) renders exactly what qmview prints.
//
//   qm::Rendered r = qm::render_report(bytes, options);
//   if (r.status == qm::RenderStatus::kOk) show(r.bytes);
#pragma once

#include <string>
#include <string_view>

#include "platform/sink.h"
#include "report/report_options.h"

namespace qm {

enum class RenderStatus {
  kOk,
  // The bytes gave no record. Every byte string gives one today, so a
  // caller sees this only from a later kind of input.
  kNotLoaded,
  // Memory ran out on the way: bytes hold what was made before, as far as
  // the command-line tool would have written it (nothing of a unit that
  // memory ran out for while it was read).
  kOutOfMemory,
};

struct Rendered {
  RenderStatus status = RenderStatus::kOk;
  std::string bytes;
};

// The report of a unit file given as its bytes: exactly what `qmview`
// writes to standard output for it (Shift-JIS), separators included.
Rendered render_report(std::string_view file_bytes, const ReportOptions& options);

// The --json line of the unit (UTF-8, with its line feed), file_name as it
// appears in "file".
Rendered render_json(std::string_view file_bytes, std::string_view file_name);

// The --check findings text, one line "FILE:LINE:FIELD: message" per
// finding as --check writes them for file_name; empty for a file that
// keeps to the layout.
Rendered render_check(std::string_view file_bytes, std::string_view file_name);

// The same findings written to out (report/findings_text.h), the file's
// name as a name: a sink that converts to UTF-8 shows it as --utf8 does.
RenderStatus write_check(std::string_view file_bytes, std::string_view file_name, Sink& out);

}  // namespace qm
