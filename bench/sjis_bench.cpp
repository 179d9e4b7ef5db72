// The text layer's operations that each report row goes through.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "sjis/fit.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm::bench {
namespace {

// Names that take each way of fitting 24 columns.
constexpr std::string_view kNames[] = {
    "ヒートナイフ"_sj,                              // fits as it is
    "７６ｍｍアサルトライフル・改"_sj,              // fits in half width
    "ロングレンジビームライフル・改良試作型"_sj,    // cut at punctuation
    "ロングレンジビームライフル改良試作型壱号"_sj,  // hard cut
};

void BM_FitToWidth(benchmark::State& state) {
  std::string_view name = kNames[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(fit_to_width(24, name));
}
BENCHMARK(BM_FitToWidth)->DenseRange(0, 3);

void BM_ToHalfWidth(benchmark::State& state) {
  std::string text;
  const std::string_view piece = "ＡＢＣ－１２３　バズーカﾃｽﾄ漢字"_sj;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += piece;
  for (auto _ : state) benchmark::DoNotOptimize(to_half_width(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ToHalfWidth)->Arg(64)->Arg(1 << 20);

}  // namespace
}  // namespace qm::bench
