// The report of one loaded unit.
#pragma once

#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "report/report_options.h"
#include "unitfile/unit_record.h"

namespace qm {

// Writes the report to out and flushes it: a separator line, the sections
// of report/sections.h each at its level, a separator line. The record is
// only read. When memory runs out for an item, memory is told and the item
// left out; when it runs out anywhere else, memory is told and the report
// ends where it stands, without its closing separator.
void print_report(const UnitRecord& unit, const ReportOptions& options, Sink& out,
                  OutOfMemory& memory);

}  // namespace qm
