// How much of each report section is shown. The run loop fills it from
// the options before the first file; the report only reads it.
#pragma once

#include <cstdint>

namespace qm {

struct ReportOptions {
  std::int16_t pilot_detail = 1;      // /D
  std::int16_t mechanic_detail = 1;   // /M
  std::int16_t body_detail = 1;       // /G
  std::int16_t action_detail = 1;     // /A
  std::int16_t equipment_detail = 1;  // /E
  std::int16_t weapons_detail = 1;    // /W

  bool operator==(const ReportOptions&) const = default;
};

}  // namespace qm
