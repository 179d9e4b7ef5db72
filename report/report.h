// The report of one loaded unit, written to standard output.
#pragma once

#include "report/report_options.h"
#include "unitfile/unit_record.h"

namespace qm {

// Works on a copy of the unit, so the caller's record stays exactly as it
// was loaded.
void print_report(const UnitRecord& unit, const ReportOptions& options);

}  // namespace qm
