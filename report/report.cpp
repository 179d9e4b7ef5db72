#include "report/report.h"

#include <algorithm>
#include <array>
#include <new>
#include <string_view>

#include "report/figures.h"
#include "report/sections.h"

namespace qm {
namespace {

// A section's level: 0 or less switches it off, 3 or more acts as 2.
std::int16_t section_level(std::int16_t level) {
  return static_cast<std::int16_t>(std::clamp<int>(level, 0, 2));
}

// 79 hyphens and a line end, made once.
constexpr auto kSeparator = [] {
  std::array<char, 80> line{};
  line.fill('-');
  line.back() = '\n';
  return line;
}();

void write_report(const UnitRecord& unit, const ReportOptions& options, Sink& out,
                  OutOfMemory& memory) {
  const Figures figures = compute_figures(unit);
  const std::string_view separator(kSeparator.data(), kSeparator.size());
  out.write(separator);
  for (const Section& section : report_sections()) {
    if (std::int16_t level = section_level(options.*section.level)) {
      section.print(unit, figures, level, out, memory);
    }
  }
  out.write(separator);
}

}  // namespace

void print_report(const UnitRecord& unit, const ReportOptions& options, Sink& out,
                  OutOfMemory& memory) {
  try {
    write_report(unit, options, out, memory);
  } catch (const std::bad_alloc&) {
    // The report stops where memory ran out, without its closing
    // separator; what was written stays written, and the run goes on with
    // the next file. Telling memory flushes out first.
    memory.report();
    return;
  }
  out.flush();
}

}  // namespace qm
