// What the core costs per unit, as the web page uses it: the report of
// each file's bytes (render_report, the default levels but the detailed
// weapons table) and its conversion to UTF-8. The same program is built
// natively and for Node (bench/wasm_core), so that the two can be held
// side by side.
//
//   core_per_unit ROUNDS FILE...   prints the nanoseconds per unit of the
//                                  fastest round
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sink.h"
#include "report/render.h"
#include "sjis/utf8_sink.h"

namespace {

std::string read_file(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::atoi(argv[1]) < 1) {
    std::fputs("usage: core_per_unit ROUNDS FILE...\n", stderr);
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  std::vector<std::string> files;
  for (int i = 2; i < argc; ++i) files.push_back(read_file(argv[i]));
  qm::ReportOptions options;
  options.weapons_detail = 2;
  std::size_t bytes = 0;  // what was made, so that nothing is optimized away
  double best = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files) {
      qm::Rendered r = qm::render_report(file, options);
      qm::StringSink utf8;
      qm::Utf8Sink convert(utf8);
      convert.write(r.bytes);
      convert.finish();
      bytes += utf8.text.size();
    }
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    double per_unit = took.count() / static_cast<double>(files.size());
    if (round == 0 || per_unit < best) best = per_unit;
  }
  std::printf("%.0f\n", best);
  return bytes > 0 ? 0 : 1;
}
