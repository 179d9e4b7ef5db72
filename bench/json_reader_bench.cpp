// Reading back --json lines: a unit's line, and the lines that once took
// time growing with the square of their nesting (a million levels of
// objects or arrays). Each must take time in proportion to its length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/sample_units.h"
#include "report/figures.h"
#include "report/json_writer.h"
#include "report/unit_json.h"
#include "report/unit_json_reader.h"

namespace qm::bench {
namespace {

constexpr int kLevels = 1'000'000;

std::string repeated(std::string_view piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

void read_line(benchmark::State& state, const std::string& line) {
  for (auto _ : state) benchmark::DoNotOptimize(unit_from_json(line));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

void BM_JsonReader_UnitLine(benchmark::State& state) {
  const UnitRecord unit = sample_unit(1);
  JsonWriter json;
  read_line(state, unit_json(json, "unit.dat", unit, compute_figures(unit)));
}
BENCHMARK(BM_JsonReader_UnitLine);

void BM_JsonReader_MillionNestedObjects(benchmark::State& state) {
  read_line(state, repeated("{\"a\":", kLevels) + "0" + repeated("}", kLevels));
}
BENCHMARK(BM_JsonReader_MillionNestedObjects)->Unit(benchmark::kMillisecond);

void BM_JsonReader_MillionOpenArrays(benchmark::State& state) {
  read_line(state, repeated("[", kLevels));
}
BENCHMARK(BM_JsonReader_MillionOpenArrays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
