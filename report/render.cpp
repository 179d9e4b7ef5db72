#include "report/render.h"

#include <memory>
#include <new>

#include "platform/output.h"
#include "report/findings_text.h"
#include "report/report.h"
#include "report/unit_json.h"
#include "sjis/out_of_memory.h"
#include "unitfile/unit_check.h"
#include "unitfile/unit_loader.h"

namespace qm {

Rendered render_report(std::string_view file_bytes, const ReportOptions& options) {
  Rendered r;
  const int reports_before = out_of_memory_reports();
  StringSink report;
  NullSink messages;
  {
    ScopedOutput scope(report, messages);
    std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(file_bytes);
    if (unit) {
      print_report(*unit, options);
    } else {
      r.status = RenderStatus::kOutOfMemory;
    }
  }
  if (out_of_memory_reports() != reports_before) r.status = RenderStatus::kOutOfMemory;
  r.bytes = std::move(report.text);
  return r;
}

Rendered render_json(std::string_view file_bytes, std::string_view file_name) {
  Rendered r;
  JsonWriter json;
  if (!json.available()) {
    r.status = RenderStatus::kNoConverter;
    return r;
  }
  const int reports_before = out_of_memory_reports();
  NullSink discard;
  ScopedOutput scope(discard, discard);
  try {
    std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(file_bytes);
    if (!unit) throw std::bad_alloc();
    r.bytes = unit_json(json, file_name, *unit);
  } catch (const std::bad_alloc&) {
    r.status = RenderStatus::kOutOfMemory;
    try {
      r.bytes = unit_error_json(json, file_name, "out of memory");
    } catch (const std::bad_alloc&) {
      r.bytes.clear();
    }
  }
  if (out_of_memory_reports() != reports_before) r.status = RenderStatus::kOutOfMemory;
  return r;
}

Rendered render_check(std::string_view file_bytes, std::string_view file_name) {
  Rendered r;
  const int reports_before = out_of_memory_reports();
  NullSink discard;
  ScopedOutput scope(discard, discard);
  try {
    r.bytes = findings_text(file_name, check_unit_bytes(file_bytes));
  } catch (const std::bad_alloc&) {
    r.status = RenderStatus::kOutOfMemory;
    r.bytes.clear();
    try {
      append_finding(r.bytes, file_name, 0, 0, "memory ran out: the file is not checked");
    } catch (const std::bad_alloc&) {
      r.bytes.clear();
    }
  }
  if (out_of_memory_reports() != reports_before) r.status = RenderStatus::kOutOfMemory;
  return r;
}

}  // namespace qm
