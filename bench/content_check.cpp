// The cost of checking the shipped data folder: as the program loads it at start (every file read
// from disk, every clip synthesized), and as a checker or a fuzzer does it (the texts already in
// memory, the clips left unmade: the same checks, none of the sound). Reports CPU time per check; run
// it with --benchmark_repetitions=10, the "min" line being the fastest repetition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/content/Content.h"
#include "app/content/ContentLoader.h"
#include "app/content/SoundsLoader.h"
#include "bench/support/Fastest.h"

namespace {

const std::filesystem::path SHIPPED = BLADEWOOD_CONTENT_DIR;

void TheProgramsLoadFromTheFiles(benchmark::State& state) {
  for (auto _ : state) {
    const app::Content content = app::ContentLoader::Load(SHIPPED);
    benchmark::DoNotOptimize(content.sounds.clips.data());
  }
}
BENCHMARK(TheProgramsLoadFromTheFiles)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", bench_support::Fastest);

void TheCheckOfTextsInMemoryWithoutTheSound(benchmark::State& state) {
  const app::ContentLoader::Texts texts = app::ContentLoader::ReadFolder(SHIPPED);
  for (auto _ : state) {
    const app::Content content = app::ContentLoader::Read(texts, SHIPPED, app::SoundsLoader::Clips::SILENT);
    benchmark::DoNotOptimize(content.sounds.clips.data());
  }
}
BENCHMARK(TheCheckOfTextsInMemoryWithoutTheSound)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", bench_support::Fastest);

}  // namespace

BENCHMARK_MAIN();
