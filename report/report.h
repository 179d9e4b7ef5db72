// The report of one loaded unit, written to standard output.
#pragma once

#include "report/report_options.h"
#include "unitfile/unit_record.h"

namespace qm {

// Works on a copy of the unit, so the caller's record stays exactly as it
// was loaded.
void print_report(const UnitRecord& unit, const ReportOptions& options);

// The same for a record the caller can lend, as the run loop does: the
// report takes over its strings while it prints, where the other form
// copies them (and a unit's strings may be of any size), and gives them
// back. After the call, whether the report ended or ran out of memory, the
// record is exactly as it was.
void print_report(UnitRecord& unit, const ReportOptions& options);

}  // namespace qm
