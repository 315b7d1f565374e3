// The game in a window at 540x960 during a busy run: the authored scene played by the perfect bot,
// drawn by the OpenGL backend (Mesa's software renderer under Xvfb, or SDL's offscreen driver when
// there is no display), without vsync, at fixed 1/60 s steps so that every session is the same run.
// Over FRAMES frames from the run's SETTLED_AFTER-th second it prints the wall time per frame
// (update, drawing and the buffer swap) as the median and the 99th percentile, the swap's own
// share, the draw calls, GL state changes and instances drawn per frame, and the heap allocations per frame by
// operator new, in those frames and in the run's frames before them (from its first frame).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session/Session.h"
#include "app/content/ContentLoader.h"
#include "app/scene/MainScene.h"
#include "app/window/WindowFrontEnd.h"
#include "bench/support/AllocationCounter.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/input/InputSource.h"
#include "engine/log/Log.h"
#include "game/core/GameTags.h"

namespace {

constexpr std::size_t FRAMES = 1000;
constexpr float SETTLED_AFTER = 40.0f;  // seconds of run time: the spawning is busy by then
constexpr std::uint32_t SEED = 2024;

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

struct FrameMeter {
  const app::WindowFrontEnd* window = nullptr;
  std::vector<double> frameMs;
  std::vector<double> swapMs;
  std::vector<double> drawCalls;
  std::vector<double> stateChanges;
  std::vector<double> instances;
  std::size_t allocations = 0;
  std::size_t earlyFrames = 0;  // of the run, before SETTLED_AFTER
  std::size_t earlyAllocations = 0;
  std::size_t allocationsAtStart = 0;
  std::chrono::steady_clock::time_point startedAt;
  bool measuring = false;
  bool early = false;

  void BeforeFrame(float runSeconds) {
    const auto now = std::chrono::steady_clock::now();
    bench_support::g_countAllocations = false;
    const std::size_t made = bench_support::g_allocations.load() - allocationsAtStart;
    if (early) {
      earlyAllocations += made;
      ++earlyFrames;
    }
    if (measuring) {
      allocations += made;
      frameMs.push_back(std::chrono::duration<double, std::milli>(now - startedAt).count());
      swapMs.push_back(window->LastSwapSeconds() * 1000.0);
      drawCalls.push_back(window->LastStats().drawCalls);
      stateChanges.push_back(window->LastStats().stateChanges);
      instances.push_back(window->LastStats().instances);
    }
    early = runSeconds >= 0.0f && runSeconds < SETTLED_AFTER;
    measuring = runSeconds >= SETTLED_AFTER && frameMs.size() < FRAMES;
    if (measuring || early) {
      allocationsAtStart = bench_support::g_allocations.load();
      bench_support::g_countAllocations = true;
    }
    startedAt = std::chrono::steady_clock::now();
  }
};

}  // namespace

int main() {
  engine::Log::SetPrintInfo(false);
  if (!app::WindowFrontEnd::DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  app::Content content;
  try {
    content = app::ContentLoader::Load(BLADEWOOD_CONTENT_DIR);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_frame: the shipped data cannot be used: %s\n", error.what());
    return EXIT_FAILURE;
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bladewood-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::AppInfo::SetPersistentDataPath(folder);
  engine::Preferences::Device().SetString(game::GameTags::HAS_PLAYED_TUTO, "1");

  app::WindowFrontEnd window;
  app::WindowFrontEnd::Options windowOptions;
  windowOptions.vsync = false;
  windowOptions.fixedStep = true;
  std::string error;
  if (!window.Open(windowOptions, error)) {
    std::fprintf(stderr, "window_frame: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  FrameMeter meter;
  meter.window = &window;
  meter.frameMs.reserve(FRAMES + 1);
  meter.swapMs.reserve(FRAMES + 1);
  meter.drawCalls.reserve(FRAMES + 1);
  meter.stateChanges.reserve(FRAMES + 1);
  meter.instances.reserve(FRAMES + 1);

  app::Session::Options options;
  options.mode = app::Session::Mode::AUTOPLAY;
  options.seed = SEED;
  options.orders.skill = app::BotSkill::Of(app::BotSkill::Level::PERFECT);
  options.frameLimit = static_cast<std::uint64_t>((SETTLED_AFTER + 10.0f) * 60.0f) + FRAMES;
  options.driver = &window;
  options.beforeFrame = [&meter](std::uint64_t, float runSeconds) { meter.BeforeFrame(runSeconds); };
  const app::Session::Outcome outcome = app::Session::Run(
      [&content](engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
        return app::MainScene::Build(scene, content, std::move(input));
      },
      options);
  engine::AppInfo::ResetPersistentDataPath();
  std::filesystem::remove_all(folder);
  if (meter.frameMs.size() < FRAMES) {
    std::fprintf(stderr, "window_frame: the run ended before %zu frames were measured (%zu)\n", FRAMES, meter.frameMs.size());
    return EXIT_FAILURE;
  }
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  std::printf("window frame: %dx%d, perfect bot, seed %u, %zu frames from second %.0f of the run (%s)\n",
              window.DrawableWidth(), window.DrawableHeight(), SEED, meter.frameMs.size(), SETTLED_AFTER,
              driver ? driver : "the display's driver");
  std::printf("  wall time per frame     %.3f ms median, %.3f ms at the 99th percentile\n", Percentile(meter.frameMs, 0.5),
              Percentile(meter.frameMs, 0.99));
  std::printf("  of which the buffer swap %.3f ms median, %.3f ms at the 99th percentile\n", Percentile(meter.swapMs, 0.5),
              Percentile(meter.swapMs, 0.99));
  std::printf("  draw calls per frame    %.1f median, %.0f at most\n", Percentile(meter.drawCalls, 0.5),
              Percentile(meter.drawCalls, 1.0));
  std::printf("  GL state changes        %.1f median, %.0f at most\n", Percentile(meter.stateChanges, 0.5),
              Percentile(meter.stateChanges, 1.0));
  std::printf("  instances drawn         %.1f median, %.0f at most\n", Percentile(meter.instances, 0.5),
              Percentile(meter.instances, 1.0));
  std::printf("  allocations per frame   %.4f (operator new), %zu in all\n",
              static_cast<double>(meter.allocations) / static_cast<double>(meter.frameMs.size()), meter.allocations);
  std::printf("  before second %.0f       %.4f per frame, %zu in the run's first %zu frames\n", SETTLED_AFTER,
              static_cast<double>(meter.earlyAllocations) / static_cast<double>(std::max<std::size_t>(meter.earlyFrames, 1)),
              meter.earlyAllocations, meter.earlyFrames);
  std::printf("  session                 %llu frames, %s\n", static_cast<unsigned long long>(outcome.frames), outcome.state);
  return EXIT_SUCCESS;
}
