/*
 * Runs one session from seed to result: it registers a callback that builds the scene, loads it,
 * steps frames while one predicate agrees, then reads the Outcome from what is left. The callback
 * fills the handles, the recorder and the bot, and the predicate and the read-out share them. The
 * mode, the frame limit and the driver only decide who acts, how many frames may run and who
 * supplies each step. How the loop ended is kept in a few flags, from which the ending is chosen
 * last.
 */
#include "app/autoplay/HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "app/autoplay/ReplayDriver.h"
#include "app/autoplay/RunRecorder.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UIDump.h"
#include "game/core/GameManager.h"
#include "game/progression/GameStateManager.h"

namespace app {

namespace {
constexpr const char* SCENE_NAME = "Main";
constexpr double FRAMES_PER_SECOND = 1.0 / static_cast<double>(engine::Time::FIXED_FRAME_STEP);

// The names are string literals, so Outcome::state can keep the bare pointer after the scene is
// gone.
const char* StateName(game::GameManager::GameplayState state) {
  switch (state) {
    case game::GameManager::GameplayState::TITLE_SCREEN: return "title screen";
    case game::GameManager::GameplayState::IN_GAME: return "in game";
    case game::GameManager::GameplayState::GAMEOVER: return "game over";
  }
  return "unknown";
}

// Frames after which an autoplay session that has not finished its runs counts as stuck.
std::uint64_t StuckAfterFrames(const AutoplayBot::Orders& orders) {
  const double perRun = (static_cast<double>(orders.maxSeconds) + HeadlessGame::STUCK_AFTER_SECONDS) * FRAMES_PER_SECOND;
  // Rounded because a float step of 1/60 s makes the product fall just off a whole number. With a
  // 120 s limit and 3 runs, (120 + 600) * 60 * 3 gives 129600 frames; zero or fewer runs get the
  // allowance of one.
  return static_cast<std::uint64_t>(std::llround(perRun * std::max(1, orders.runs)));
}
}  // namespace

HeadlessGame::Outcome HeadlessGame::Play(const SceneBuilder& build, const Options& options) {
  // REPLAY without a recording does not count as replaying: it takes the seed from the options,
  // adds no ReplayDriver and can never end as DONE.
  const bool replaying = options.mode == Mode::REPLAY && options.replay;
  const std::uint32_t seed = replaying ? options.replay->seed : options.seed;
  AutoplayBot::Orders orders = options.orders;
  orders.seed = seed;

  // What the scene holds for this session; refreshed if the scene is ever built again.
  SceneHandles handles;
  engine::Ref<RunRecorder> recorder;
  engine::Ref<AutoplayBot> bot;

  // Declared after the handles, recorder and bot, so it is destroyed before them: the scene
  // callback it holds captures those locals by reference.
  engine::Application application;
  application.SetSeed(seed);
  application.RegisterScene(SCENE_NAME, [&](engine::Scene& scene) {
    std::unique_ptr<engine::InputSource> input;
    if (options.driver) {
      options.driver->PrepareScene(scene);
      input = options.driver->MakeInput(options.mode == Mode::IDLE);
    }
    else input = std::make_unique<engine::ScriptedInputSource>();
    handles = build(scene, std::move(input));
    // After every authored component: the recorder hears each event once the game has acted on it,
    // and the bot (or the replay) acts at the end of the frame, when every enemy has moved.
    engine::SceneObject& player = scene.CreateObject(replaying ? "Replay" : "Autoplay");
    // A replay expects the recorded number of runs, the bot its ordered number and IDLE one. The
    // floor of one also covers a recording with 0 runs.
    const std::size_t expectedRuns = static_cast<std::size_t>(
        std::max(1, replaying ? options.replay->runs : options.mode == Mode::AUTOPLAY ? orders.runs : 1));
    recorder = player.AddComponent<RunRecorder>(handles.weapon, expectedRuns, handles.currencyManager);
    // A recording does not store the bot's time limit, so a replay sizes its series by the default
    // one, as IDLE does.
    if (options.reportDetail) {
      recorder->KeepSeries(handles.gameManager, handles.enemyPools,
                           options.mode == Mode::AUTOPLAY ? orders.maxSeconds : AutoplayBot::DEFAULT_MAX_SECONDS);
    }
    if (replaying) player.AddComponent<ReplayDriver>(handles, options.replay->actions);
    if (options.mode == Mode::AUTOPLAY) bot = player.AddComponent<AutoplayBot>(handles, orders);
    if (options.driver) options.driver->SceneBuilt(scene, handles);
  });

  Outcome outcome;
  if (!application.LoadScene(SCENE_NAME)) {
    outcome.ending = Ending::STUCK;
    return outcome;
  }

  // `limited` is set only when the limit cuts the mode's own budget: 3000 against a replay of 5000
  // frames does, 5000 does not. IDLE may also be lengthened by its limit, so 10000 replaces the
  // default 3600 without counting as limited.
  std::uint64_t frames = IDLE_FRAMES;
  if (options.mode == Mode::AUTOPLAY) frames = StuckAfterFrames(orders);
  if (replaying) frames = options.replay->frames;
  const bool limited = options.frameLimit && *options.frameLimit < frames;
  if (limited) frames = *options.frameLimit;
  else if (options.mode == Mode::IDLE && options.frameLimit) frames = *options.frameLimit;
  else if (options.mode == Mode::IDLE && options.driver) frames = UINT64_MAX;  // a person plays until they close

  const auto runsToFinish = static_cast<std::size_t>(std::max(0, orders.runs));
  // Reports the number of the frame about to run, so after a session of 100 frames the closing
  // call passes 101.
  const auto measure = [&] {
    if (!options.beforeFrame) return;
    const bool inRun = recorder && recorder->IsInRun() && handles.gameManager;
    options.beforeFrame(application.FramesRun() + 1, inRun ? handles.gameManager->TimeElapsed() : -1.0f);
  };
  bool stopped = false;
  // Decides whether another frame runs. Completion is tested first, so a stop request that arrives
  // once the bot's work is done does not turn a finished session into a stopped one. Without a
  // recorder, the frame budget alone bounds an autoplay session.
  const auto keepGoing = [&] {
    // The last run's advert is still the bot's to take once that run has ended.
    const bool more = options.mode != Mode::AUTOPLAY || !recorder || recorder->FinishedRuns() < runsToFinish ||
                      (bot && bot->IsBusyWithAdvert());
    if (more && options.stopRequested && options.stopRequested()) {
      stopped = true;
      return false;
    }
    // Frame count 0 is a multiple too, so the first progress call comes before the first frame.
    if (more && options.progress && recorder && application.FramesRun() % PROGRESS_FRAMES == 0) {
      const bool inRun = recorder->IsInRun() && handles.gameManager;
      options.progress(recorder->FinishedRuns(), inRun ? handles.gameManager->TimeElapsed() : -1.0f);
    }
    if (more) measure();
    return more;
  };
  bool closed = false;
  if (!options.driver) {
    application.RunHeadless(frames, keepGoing);
  } else {
    // The budget is tested before keepGoing, so its callbacks are not called for a frame that the
    // budget rules out.
    for (std::uint64_t i = 0; i < frames && keepGoing(); ++i) {
      const std::optional<float> step = options.driver->BeginFrame(*application.ActiveScene());
      // The frame is dropped whole, with neither Frame nor EndFrame, but SessionOver below is
      // still called.
      if (!step) {
        closed = true;
        break;
      }
      application.Frame(*step);
      options.driver->EndFrame(*application.ActiveScene(), application.FramesRun());
    }
    options.driver->SessionOver(*application.ActiveScene());
  }
  measure();

  outcome.frames = application.FramesRun();
  if (engine::Scene* scene = application.ActiveScene()) {
    outcome.gameSeconds = scene->GetTime().GameTime();
    if (options.dumpUi) outcome.uiDump = engine::UIDump::ToString(*scene);
  }
  if (const game::GameManager* manager = handles.gameManager.Get()) {
    outcome.state = StateName(manager->CurrentGameplayState());
    outcome.report.bestScore = manager->GetSession().CurrentBestScore();
  }
  if (game::GameStateManager::IsReady()) outcome.report.finalBalance = game::GameStateManager::GameState().m_hardCurrency;
  if (const game::GameStateManager* state = handles.gameStateManager.Get()) {
    outcome.report.saveFailures = state->SaveFailures();
  }

  RunReport& report = outcome.report;
  report.seed = seed;
  report.skill = replaying ? options.replay->skill : orders.skill.Name();
  report.replayed = replaying;
  report.frames = outcome.frames;
  report.detail = options.reportDetail;
  if (recorder) {
    report.runs = recorder->Runs();
    // The recorder's figures replace those read from the game above; an IDLE session keeps the
    // latter.
    if (options.mode != Mode::IDLE) {
      report.finalBalance = recorder->Balance();
      report.bestScore = recorder->BestScore();
    }
    // For information only: a replay from a different save still gets its ending from the runs it
    // finished.
    if (replaying) outcome.startDifferences = Recording::Differences(options.replay->start, recorder->StartState());
  }

  const std::size_t finished = report.runs.size();
  if (stopped) {
    outcome.ending = Ending::STOPPED;
  } else switch (closed ? Mode::IDLE : options.mode) {
    case Mode::IDLE: outcome.ending = closed ? Ending::CLOSED : Ending::DONE; break;
    case Mode::AUTOPLAY:
      // Finished runs win over the limit: 3 of 3 is DONE even under a limit, 2 of 3 is FRAME_LIMIT
      // with one and STUCK without.
      outcome.ending = finished >= runsToFinish ? Ending::DONE : limited ? Ending::FRAME_LIMIT : Ending::STUCK;
      break;
    case Mode::REPLAY:
      // Here the limit wins, since a limited replay has by definition not played all the recorded
      // frames.
      outcome.ending = limited ? Ending::FRAME_LIMIT
                       : replaying && finished == static_cast<std::size_t>(options.replay->runs) ? Ending::DONE
                                                                                                 : Ending::DIVERGED;
      break;
  }

  // The runs and frames stored are those really played, not those ordered: a session stopped after
  // 2 of 5 runs records 2, the number its replay must finish to end as DONE.
  if (bot) {
    Recording& recording = outcome.recording;
    recording.seed = seed;
    recording.skill = orders.skill.Name();
    recording.runs = static_cast<std::int32_t>(finished);
    recording.frames = outcome.frames;
    if (recorder) recording.start = recorder->StartState();
    recording.actions = bot->Actions();
  }
  return outcome;
}

}  // namespace app
