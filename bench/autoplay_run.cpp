// A busy run of the real game: the authored scene built from the shipped data, played headless by
// the perfect autoplay bot (the one that lasts longest, so the road fills as the spawning gets hard)
// until its time limit, and a few seconds more while the enemies end the run. Prints the median and
// the 90th and 99th percentiles of the CPU time per frame, and the heap allocations per frame
// (operator new plus the physics library's own), both over the frames after the first ten seconds
// of the run; the first session's allocations are also given alone (cold: nothing was warm before).
// The frames that end a run (the game-over frame writes the save file: the XML document, the gzip
// buffer and the file names come from the heap) are also counted apart from the frames of play.
// The tutorial is marked as played, so that no frozen frames are counted. Every screen is live as in
// the product: the HUD rewrites its score, combo, multiplier and distance texts as the run goes; with
// --debug on the command line of the benchmark the debug panel and the frame-rate text are added.
// The sound is live on the null backend: the sound map's one-shots, the music's crossfades and the
// footsteps are counted from its log, to show they ran inside the counted frames.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session/Session.h"
#include "app/content/ContentLoader.h"
#include "app/scene/MainScene.h"
#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/input/InputSource.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameTags.h"

namespace {

constexpr int RUNS = 3;                  // whole sessions; the figures pool their frames
constexpr float MAX_SECONDS = 180.0f;    // the bot's time limit: well into the hard part of the spawning
constexpr float SETTLED_AFTER = 10.0f;   // seconds of run time before frames are counted
constexpr std::uint32_t SEED = 2024;
constexpr std::size_t RESERVED_FRAMES = 20000;  // per session: the hook itself must not allocate

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times each frame between two calls of the session's hook and counts its allocations.
struct FrameMeter {
  std::vector<double> frameMs;
  std::size_t allocations = 0;         // by operator new
  std::uint64_t backendAllocations = 0;  // by the physics library's own allocator
  double startedAt = 0.0;
  bool measuring = false;  // the frame now running is counted
  std::size_t allocationsAtStart = 0;
  std::uint64_t backendAtStart = 0;
  // In the counted frames that ended a run (counted in the totals above too).
  std::size_t endingFrames = 0;
  std::size_t endingAllocations = 0;
  std::uint64_t endingBackendAllocations = 0;
  // What the sound log holds at the start and the end of the counted frames (all sessions).
  std::uint64_t oneShots = 0;
  std::uint64_t trackStarts = 0;
  std::uint64_t volumeChanges = 0;
  std::uint64_t shotsAtStart = 0, startsAtStart = 0, volumesAtStart = 0;

  static const engine::NullAudioBackend* SoundLog() {
    if (!game::AudioManager::instance) return nullptr;
    const auto* audio = game::AudioManager::instance->GetScene().GetSystem<engine::AudioSystem>();
    return audio ? audio->SoundLog() : nullptr;
  }

  void BeforeFrame(float runSeconds) {
    const double now = CpuSeconds();
    if (measuring) {
      bench_support::g_countAllocations = false;
      frameMs.push_back((now - startedAt) * 1000.0);
      const std::size_t made = bench_support::g_allocations.load() - allocationsAtStart;
      const std::uint64_t backendMade = engine::PhysicsWorld::BackendAllocationCount() - backendAtStart;
      allocations += made;
      backendAllocations += backendMade;
      if (runSeconds < 0.0f) {  // the run ended in that frame
        ++endingFrames;
        endingAllocations += made;
        endingBackendAllocations += backendMade;
      }
      if (const engine::NullAudioBackend* log = SoundLog()) {
        using A = engine::NullAudioBackend::Action;
        oneShots += log->Count(A::ONE_SHOT) - shotsAtStart;
        trackStarts += log->Count(A::PLAY) - startsAtStart;
        volumeChanges += log->Count(A::VOLUME) - volumesAtStart;
      }
    }
    measuring = runSeconds >= SETTLED_AFTER;
    if (measuring) {
      if (const engine::NullAudioBackend* log = SoundLog()) {
        using A = engine::NullAudioBackend::Action;
        shotsAtStart = log->Count(A::ONE_SHOT);
        startsAtStart = log->Count(A::PLAY);
        volumesAtStart = log->Count(A::VOLUME);
      }
      allocationsAtStart = bench_support::g_allocations.load();
      backendAtStart = engine::PhysicsWorld::BackendAllocationCount();
      bench_support::g_countAllocations = true;
    }
    startedAt = CpuSeconds();
  }
};

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetPrintInfo(false);
  app::Content content;
  try {
    content = app::ContentLoader::Load(BLADEWOOD_CONTENT_DIR);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "autoplay_run: the shipped data cannot be used: %s\n", error.what());
    return EXIT_FAILURE;
  }
  const bool debug = argc > 1 && std::string(argv[1]) == "--debug";
  const app::Session::SceneBuilder build = [&content, debug](engine::Scene& scene,
                                                                  std::unique_ptr<engine::InputSource> input) {
    return app::MainScene::Build(scene, content, std::move(input), {debug});
  };

  FrameMeter meter;
  meter.frameMs.reserve(RESERVED_FRAMES * RUNS);
  app::RunFigures last;
  std::uint64_t frames = 0;
  std::uint64_t coldAllocations = 0;
  std::size_t coldFrames = 0;
  for (int session = 0; session < RUNS; ++session) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bladewood-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::AppInfo::SetPersistentDataPath(folder);
    engine::Preferences::Device().SetString(game::GameTags::HAS_PLAYED_TUTO, "1");

    app::Session::Options options;
    options.mode = app::Session::Mode::AUTOPLAY;
    options.seed = SEED;
    options.orders.skill = app::BotSkill::Of(app::BotSkill::Level::PERFECT);
    options.orders.maxSeconds = MAX_SECONDS;
    options.beforeFrame = [&meter](std::uint64_t, float runSeconds) { meter.BeforeFrame(runSeconds); };
    const app::Session::Outcome outcome = app::Session::Run(build, options);
    if (outcome.ending != app::Session::Ending::DONE || outcome.report.runs.empty()) {
      std::fprintf(stderr, "autoplay_run: the session did not end with its run\n");
      return EXIT_FAILURE;
    }
    last = outcome.report.runs.back();
    if (session == 0) {
      coldAllocations = meter.allocations + meter.backendAllocations;
      coldFrames = meter.frameMs.size();
    }
    frames = outcome.frames;
    engine::AppInfo::ResetPersistentDataPath();
    std::filesystem::remove_all(folder);
  }

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double counted = static_cast<double>(meter.frameMs.size());
  std::printf("autoplay run: the authored scene%s, perfect bot, seed %u, time limit %.0f s, %d sessions\n",
              debug ? " with the debug panel" : "", SEED, MAX_SECONDS, RUNS);
  std::printf("  frames per session      %llu (%.0f counted in all, after the first %.0f s of each run)\n",
              static_cast<unsigned long long>(frames), counted, SETTLED_AFTER);
  std::printf("  CPU time per frame      %.4f ms median, %.4f ms at the 90th percentile, %.4f ms at the 99th\n",
              Percentile(meter.frameMs, 0.5), Percentile(meter.frameMs, 0.9), Percentile(meter.frameMs, 0.99));
  const double perFrame = counted > 0.0 ? 1.0 / counted : 0.0;
  std::printf("  allocations per frame   %.4f (%.4f by operator new, %.4f by the physics library)\n",
              static_cast<double>(meter.allocations + meter.backendAllocations) * perFrame,
              static_cast<double>(meter.allocations) * perFrame,
              static_cast<double>(meter.backendAllocations) * perFrame);
  const double playFrames = counted - static_cast<double>(meter.endingFrames);
  std::printf("    in the frames of play %.4f (%.4f by operator new, %.4f by the physics library)\n",
              static_cast<double>(meter.allocations - meter.endingAllocations +
                                  (meter.backendAllocations - meter.endingBackendAllocations)) /
                  std::max(1.0, playFrames),
              static_cast<double>(meter.allocations - meter.endingAllocations) / std::max(1.0, playFrames),
              static_cast<double>(meter.backendAllocations - meter.endingBackendAllocations) / std::max(1.0, playFrames));
  std::printf("    in the %zu game-over frames %zu by operator new, %llu by the physics library (the save is written)\n",
              meter.endingFrames,
              meter.endingAllocations, static_cast<unsigned long long>(meter.endingBackendAllocations));
  std::printf("  cold session            %.4f allocations per frame\n",
              coldFrames > 0 ? static_cast<double>(coldAllocations) / static_cast<double>(coldFrames) : 0.0);
  std::printf("  sound in those frames   %llu one-shots of the sound map, %llu tracks started, %llu volume changes\n",
              static_cast<unsigned long long>(meter.oneShots), static_cast<unsigned long long>(meter.trackStarts),
              static_cast<unsigned long long>(meter.volumeChanges));
  std::printf("  peak memory             %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::printf("  the run                 score %.0f in %.1f s, %d kills (%d perfect), %d misses\n", last.score,
              last.durationSeconds, last.kills, last.perfectKills, last.misses);
  return EXIT_SUCCESS;
}
