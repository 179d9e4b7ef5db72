// Formatting the integers and strings of a report row.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "sjis/format.h"
#include "sjis/literal.h"

namespace qm::bench {
namespace {

// A row of the kinds the report writes most: a label, widths on both
// sides, negative values and %%.
void BM_AppendFormat_Row(benchmark::State& state) {
  std::string row;
  int v = 0;
  for (auto _ : state) {
    row.clear();
    append_format(row, "機体重量　　：%4d [ FRAME:%-4dENGIN:%-4d]\n"_sj.c_str(), v, -v, 40);
    append_format(row, "%3d%6d%6d", v % 7, 12000 + v, -3);
    append_format(row, "%*d", 5, v);
    append_format(row, "基本行動計画：防御移動[%2d%%]"_sj.c_str(), v % 100);
    benchmark::DoNotOptimize(row.data());
    v = (v + 1) & 0xfff;
  }
}
BENCHMARK(BM_AppendFormat_Row);

constexpr std::string_view kPilotName = "タロウ"_sj;

// Strings beside integers, as the pilot's lines have them.
void BM_AppendFormat_Text(benchmark::State& state) {
  std::string row;
  const std::string name(kPilotName);
  for (auto _ : state) {
    row.clear();
    append_format(row, "%s／%s歳、%s\n戦績　　　　：%5d戦%5d勝%5d体破壊\n"_sj.c_str(), name.c_str(),
                  "25", "男"_sj.c_str(), 123, 88, 53);
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_AppendFormat_Text);

// A format that goes to snprintf.
void BM_AppendFormat_Other(benchmark::State& state) {
  std::string row;
  for (auto _ : state) {
    row.clear();
    append_format(row, "%5.1f％%5.1f％\n"_sj.c_str(), 66.6, 12.5);
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_AppendFormat_Other);

}  // namespace
}  // namespace qm::bench
