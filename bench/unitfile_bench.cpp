// Reading unit files: the tokenizer field by field, a run of fields into
// members, and whole units from memory and from a file the system has
// cached.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/sample_units.h"
#include "platform/dos_text_sink.h"
#include "platform/sink.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/field_reader.h"
#include "unitfile/unit_loader.h"

namespace qm::bench {
namespace {

void BM_ReadField_Unit(benchmark::State& state) {
  const std::string file = unit_file_bytes(sample_unit(1));
  for (auto _ : state) {
    DosTextReader in(file);
    for (int i = 0; i < 367; ++i) benchmark::DoNotOptimize(read_field(in));
  }
  state.SetItemsProcessed(state.iterations() * 367);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_ReadField_Unit);

// One quoted field of 1 MiB with commas and CR LF line ends inside.
void BM_ReadField_Huge(benchmark::State& state) {
  StringSink bytes;
  DosTextSink dos(bytes);
  dos.write("\"");
  dos.write(memo_text(1 << 20));
  dos.write("\"\n");
  const std::string& file = bytes.text;
  for (auto _ : state) {
    DosTextReader in(file);
    benchmark::DoNotOptimize(read_field(in));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_ReadField_Huge);

// A run of a string and three numbers, 100 times over, into members.
void BM_ReadFields(benchmark::State& state) {
  constexpr int kRows = 100;
  std::string file;
  for (int i = 0; i < kRows; ++i) file += "\"ＣＰ－３０００  \",12,-7,70000\r\n";
  std::array<Text, kRows> names;
  std::array<std::int16_t, 2 * kRows> numbers{};
  std::array<std::int32_t, kRows> longs{};
  for (auto _ : state) {
    DosTextReader in(file);
    FieldReader reader(in);
    bool read = true;
    for (int i = 0; i < kRows; ++i) {
      read &= reader.read(names[i]);
      read &= reader.read(numbers[2 * i]);
      read &= reader.read(numbers[2 * i + 1]);
      read &= reader.read(longs[i]);
    }
    benchmark::DoNotOptimize(read);
    benchmark::DoNotOptimize(names);
  }
  state.SetItemsProcessed(state.iterations() * 4 * kRows);
}
BENCHMARK(BM_ReadFields);

void BM_LoadUnitFromBytes(benchmark::State& state) {
  const std::string file = unit_file_bytes(sample_unit(1));
  for (auto _ : state) release_unit(load_unit_from_bytes(file));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadUnitFromBytes);

// A unit file in a directory of its own, gone when the benchmark ends.
class CachedFile {
 public:
  explicit CachedFile(const std::string& bytes) {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / ("qmview_bench_" + std::to_string(random()));
    std::filesystem::create_directory(dir_);
    name_ = (dir_ / "unit.dat").string();
    std::ofstream(name_, std::ios::binary) << bytes;
  }
  ~CachedFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  CachedFile(const CachedFile&) = delete;
  CachedFile& operator=(const CachedFile&) = delete;
  const std::string& name() const { return name_; }

 private:
  std::filesystem::path dir_;
  std::string name_;
};

void BM_LoadUnit(benchmark::State& state) {
  CachedFile file(unit_file_bytes(sample_unit(1)));
  for (auto _ : state) release_unit(load_unit(file.name()).unit);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadUnit);

}  // namespace
}  // namespace qm::bench
