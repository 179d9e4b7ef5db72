#include "report/report.h"

namespace qm {

void print_report(const UnitRecord&, const ReportOptions&) {
  // The sections come with the report's own work.
}

}  // namespace qm
