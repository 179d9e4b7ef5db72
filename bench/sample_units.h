// Units for the benchmarks, varied the way a folder of real units is:
// pilots with and without names, names of many lengths in both widths,
// from none to six weapons with every attribute mark the report looks at.
// The series is fixed, so every run measures the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "unitfile/unit_record.h"

namespace qm::bench {

// The index-th unit of the series.
UnitRecord sample_unit(std::uint32_t index);

// The index-th unit of a second series that varies every field: all its
// numbers of many widths, all weapon slots filled, more names.
UnitRecord varied_unit(std::uint32_t index);

// `bytes` bytes of memo text for one huge string field: Shift-JIS lines
// with commas, each ending in a line feed, so that the field has commas
// and line ends inside its quotes. It holds no double quote and no NUL.
std::string memo_text(std::size_t bytes);

// The unit file save_unit writes for the unit, with CR LF line ends.
std::string unit_file_bytes(const UnitRecord& unit);

}  // namespace qm::bench
