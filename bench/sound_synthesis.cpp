// Start-up cost of the game's sound: every clip of the shipped data/sounds.json (the effects and the
// music tracks) synthesized from its recipes, as the program does once at start. The recipes are read
// and checked once, outside the timing; each iteration makes every clip anew. Reports CPU time per
// iteration (the budget: all clips in under 20 ms) and the seconds of sound made. Run it with
// --benchmark_repetitions=10: the "min" line is the fastest repetition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>
#include <filesystem>

#include "app/content/SoundsLoader.h"
#include "bench/support/Fastest.h"
#include "engine/audio/AudioClip.h"

namespace {

const app::SoundsLoader::Recipes& ShippedRecipes() {
  static const app::SoundsLoader::Recipes recipes =
      app::SoundsLoader::ReadRecipes(std::filesystem::path(BLADEWOOD_CONTENT_DIR) / app::SoundsLoader::SOUNDS_FILENAME);
  return recipes;
}

void AllClipsOfTheShippedData(benchmark::State& state) {
  const app::SoundsLoader::Recipes& recipes = ShippedRecipes();
  double seconds = 0.0;
  std::size_t clips = 0;
  for (auto _ : state) {
    const auto made = app::SoundsLoader::Synthesize(recipes);
    benchmark::DoNotOptimize(made.data());
    seconds = 0.0;
    for (const auto& clip : made) seconds += clip->LengthSeconds();
    clips = made.size();
  }
  state.counters["clips"] = static_cast<double>(clips);
  state.counters["sound_s"] = seconds;
}
BENCHMARK(AllClipsOfTheShippedData)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", bench_support::Fastest);

void MusicTracksOnly(benchmark::State& state) {
  app::SoundsLoader::Recipes tracks;
  tracks.tracks = ShippedRecipes().tracks;
  for (auto _ : state) {
    const auto made = app::SoundsLoader::Synthesize(tracks);
    benchmark::DoNotOptimize(made.data());
  }
}
BENCHMARK(MusicTracksOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->ComputeStatistics("min", bench_support::Fastest);

// A yardstick for the figures above on a shared machine: one plain oscillator loop over as many
// samples as the shipped clips hold (about 2 million), the least any synthesis of them could cost.
void YardstickLoopOverTwoMillionSamples(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<float> samples(2'000'000, 0.0f);
    float phase = 0.0f;
    for (float& sample : samples) {
      sample += phase < 0.5f ? 0.5f : -0.5f;
      phase += 0.01f;
      if (phase >= 1.0f) phase -= 1.0f;
    }
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(YardstickLoopOverTwoMillionSamples)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", bench_support::Fastest);

}  // namespace

BENCHMARK_MAIN();
