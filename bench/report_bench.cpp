// The report of a loaded unit, written to a sink that drops it, over units
// that take every path of the sections.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/sample_units.h"
#include "platform/out_of_memory.h"
#include "platform/sink.h"
#include "report/report.h"
#include "report/weapon_values.h"
#include "support/report_levels.h"

namespace qm::bench {
namespace {

std::vector<UnitRecord> sample_units(int n) {
  std::vector<UnitRecord> units;
  for (int i = 1; i <= n; ++i) units.push_back(sample_unit(static_cast<std::uint32_t>(i)));
  return units;
}

void report_units(benchmark::State& state, const ReportOptions& options) {
  const std::vector<UnitRecord> units = sample_units(64);
  NullSink null;
  OutOfMemory memory(null, null, "");
  std::size_t next = 0;
  for (auto _ : state) {
    print_report(units[next], options, null, memory);
    next = (next + 1) % units.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PrintReport_Default(benchmark::State& state) { report_units(state, ReportOptions{}); }
BENCHMARK(BM_PrintReport_Default);

void BM_PrintReport_Full(benchmark::State& state) {
  report_units(state, test::with_sections({}, 2));
}
BENCHMARK(BM_PrintReport_Full);

// The attribute marks of every weapon slot of the sample units.
void BM_AttributeMarks(benchmark::State& state) {
  const std::vector<UnitRecord> units = sample_units(64);
  std::size_t next = 0;
  for (auto _ : state) {
    for (int k = 0; k < kWeaponSlots; ++k) {
      benchmark::DoNotOptimize(attribute_marks(units[next].slots[k]));
    }
    next = (next + 1) % units.size();
  }
  state.SetItemsProcessed(state.iterations() * kWeaponSlots);
}
BENCHMARK(BM_AttributeMarks);

}  // namespace
}  // namespace qm::bench
