// The number texts a screen rewrites every frame: the score in general form, the run's distance in
// F2, a count in integer form, each written into one reused label text. Reports the time per text
// and the heap allocations per text (none is the promise of the Append forms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/device/Culture.h"
#include "engine/device/NumberFormat.h"

namespace {

using engine::NumberFormat;

// Rewrites one label text per iteration with the value of `step` frames into a run.
template <typename Write>
void RewriteALabel(benchmark::State& state, Write write) {
  const engine::Culture french = engine::Culture::FromName("fr-FR");
  std::string label;
  label.reserve(64);
  std::int32_t step = 0;
  bench_support::AllocationScope counting;
  const std::size_t before = bench_support::g_allocations.load();
  for (auto _ : state) {
    label.clear();
    write(label, ++step, french);
    benchmark::DoNotOptimize(label.data());
  }
  state.counters["allocs_per_call"] = benchmark::Counter(
      static_cast<double>(bench_support::g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_GeneralScore(benchmark::State& state) {
  RewriteALabel(state, [](std::string& label, std::int32_t step, const engine::Culture& culture) {
    NumberFormat::AppendGeneral(label, static_cast<float>(step) * 37.0f, culture);  // grows into E+ form
  });
}

void BM_GeneralFraction(benchmark::State& state) {
  RewriteALabel(state, [](std::string& label, std::int32_t step, const engine::Culture& culture) {
    NumberFormat::AppendGeneral(label, static_cast<float>(step) / 60.0f, culture);
  });
}

void BM_FixedDistance(benchmark::State& state) {
  RewriteALabel(state, [](std::string& label, std::int32_t step, const engine::Culture& culture) {
    NumberFormat::AppendFixed(label, static_cast<float>(step) / 60.0f * 1.5f, 2, culture);
  });
}

void BM_IntegerCount(benchmark::State& state) {
  RewriteALabel(state, [](std::string& label, std::int32_t step, const engine::Culture&) {
    NumberFormat::AppendInteger(label, step);
  });
}

BENCHMARK(BM_GeneralScore);
BENCHMARK(BM_GeneralFraction);
BENCHMARK(BM_FixedDistance);
BENCHMARK(BM_IntegerCount);

}  // namespace

BENCHMARK_MAIN();
