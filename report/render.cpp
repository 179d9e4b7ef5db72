#include "report/render.h"

#include <memory>
#include <new>
#include <vector>

#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "report/figures.h"
#include "report/findings_text.h"
#include "report/report.h"
#include "report/unit_json.h"
#include "unitfile/unit_check.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

// Counts where memory ran out; a library has nowhere to say it.
class Counted {
 public:
  explicit Counted(Sink& out) : memory_(out, nowhere_, "") {}
  OutOfMemory* get() { return &memory_; }
  bool ran_out() const { return memory_.reports() != 0; }

 private:
  NullSink nowhere_;
  OutOfMemory memory_;
};

}  // namespace

Rendered render_report(std::string_view file_bytes, const ReportOptions& options) {
  Rendered r;
  StringSink out;
  Counted memory(out);
  std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(file_bytes, memory.get());
  // Memory that ran out while the file was read left a field unread, and
  // every figure after it could be wrong: as qmview, nothing is shown.
  if (!unit || memory.ran_out()) {
    r.status = RenderStatus::kOutOfMemory;
    return r;
  }
  print_report(*unit, options, out, *memory.get());
  if (memory.ran_out()) r.status = RenderStatus::kOutOfMemory;
  r.bytes = std::move(out.text);
  return r;
}

Rendered render_json(std::string_view file_bytes, std::string_view file_name) {
  Rendered r;
  JsonWriter json;
  NullSink out;  // the line is made as a string; only memory is told
  Counted memory(out);
  try {
    std::unique_ptr<UnitRecord> unit = load_unit_from_bytes(file_bytes, memory.get());
    if (!unit) throw std::bad_alloc();
    r.bytes = unit_json(json, file_name, *unit, compute_figures(*unit));
    // Memory that ran out on the way left a field unread or a figure
    // unworked: the line's values would not be the file's.
    if (memory.ran_out()) throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
    // As --json writes it for a file that ran out of memory.
    r.status = RenderStatus::kOutOfMemory;
    try {
      r.bytes = unit_error_json(json, file_name, "out of memory");
    } catch (const std::bad_alloc&) {
      r.bytes.clear();
    }
  }
  if (memory.ran_out()) r.status = RenderStatus::kOutOfMemory;
  return r;
}

RenderStatus write_check(std::string_view file_bytes, std::string_view file_name, Sink& out) {
  NullSink nowhere;
  Counted memory(nowhere);
  std::vector<Finding> findings;
  try {
    findings = check_unit_bytes(file_bytes, memory.get());
  } catch (const std::bad_alloc&) {
    // As --check writes it for a file that ran out of memory.
    write_finding(out, file_name, out_of_memory_finding());
    return RenderStatus::kOutOfMemory;
  }
  write_findings(out, file_name, findings);
  return memory.ran_out() ? RenderStatus::kOutOfMemory : RenderStatus::kOk;
}

Rendered render_check(std::string_view file_bytes, std::string_view file_name) {
  Rendered r;
  StringSink out;
  try {
    r.status = write_check(file_bytes, file_name, out);
    r.bytes = std::move(out.text);
  } catch (const std::bad_alloc&) {
    r.status = RenderStatus::kOutOfMemory;
  }
  return r;
}

}  // namespace qm
