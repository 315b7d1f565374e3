/*
 * Runs one session of the game, whether idle, autoplay or replay, and gathers its outcome. Start
 * builds and loads the scene and sets the frame budget; Frame advances one step and says whether
 * another is wanted; Finish reads the results and then destroys the application. KeepGoing, asked
 * before the first frame and after later ones, settles whether the runs are done or a stop was
 * requested. The flags for limited, stopped and closed sessions are what Finish derives the ending
 * from. Start and Finish may each be called once, in that order.
 */
#include "app/session/Session.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "app/autoplay/ReplayDriver.h"
#include "app/autoplay/RunRecorder.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/progression/GameStateManager.h"

namespace app {

namespace {
constexpr const char* SCENE_NAME = "Main";
// The reciprocal of the fixed step: a step of 0.02 s would give 50 frames per second.
constexpr double FRAMES_PER_SECOND = 1.0 / static_cast<double>(engine::Time::FIXED_FRAME_STEP);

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
  // Each run gets its longest time plus a margin. With a 60 s maximum, a 30 s margin and 50 frames
  // per second, three runs would get 90 * 50 * 3 = 13500 frames. An order for zero runs is
  // budgeted as one.
  const double perRun = (static_cast<double>(orders.maxSeconds) + AutoplayBot::STUCK_AFTER_SECONDS) * FRAMES_PER_SECOND;
  return static_cast<std::uint64_t>(std::llround(perRun * std::max(1, orders.runs)));
}
}  // namespace

Session::Session(SceneBuilder build, Options options) : m_build(std::move(build)), m_options(std::move(options)) {
  // Replaying needs both the mode and a recording. The recording's seed then wins over the
  // option's, and the bot's orders take the same seed, so the application and the bot agree.
  m_replaying = m_options.mode == Mode::REPLAY && m_options.replay;
  m_seed = m_replaying ? m_options.replay->seed : m_options.seed;
  m_orders = m_options.orders;
  m_orders.seed = m_seed;
}

Session::~Session() = default;

std::uint64_t Session::FramesRun() const { return m_application ? m_application->FramesRun() : 0; }

bool Session::Start() {
  assert(!m_application && !m_finished && "Start runs once per session: make a new Session for another");
  m_application = std::make_unique<engine::Application>();
  m_application->SetSeed(m_seed);
  // The builder captures `this` and fills m_handles, m_recorder and m_bot. The driver prepares its
  // devices before the authored scene exists, and its input source is handed to the scene build.
  // Device taps count in IDLE mode only, so a person cannot disturb the bot or a replay.
  m_application->RegisterScene(SCENE_NAME, [this](engine::Scene& scene) {
    FrameDriver* driver = m_options.driver;
    std::unique_ptr<engine::InputSource> input;
    if (driver) {
      driver->PrepareScene(scene);
      input = driver->MakeInput(m_options.mode == Mode::IDLE);
    } else {
      input = std::make_unique<engine::ScriptedInputSource>();
    }
    m_handles = m_build(scene, std::move(input));
    // After every authored component: the recorder hears each event once the game has acted on it,
    // and the bot (or the replay) acts at the end of the frame, when every enemy has moved.
    engine::SceneObject& player = scene.CreateObject(m_replaying ? "Replay" : "Autoplay");
    // A replay takes the run count from its recording, autoplay from its orders, and idle counts
    // as 1; max keeps the count at one or more before the unsigned cast.
    const std::size_t expectedRuns = static_cast<std::size_t>(
        std::max(1, m_replaying ? m_options.replay->runs : m_options.mode == Mode::AUTOPLAY ? m_orders.runs : 1));
    m_recorder = player.AddComponent<RunRecorder>(m_handles.weapon, expectedRuns, m_handles.currencyManager);
    if (m_options.reportDetail) {
      m_recorder->KeepSeries(m_handles.gameManager, m_handles.enemyPools,
                             m_options.mode == Mode::AUTOPLAY ? m_orders.maxSeconds : AutoplayBot::DEFAULT_MAX_SECONDS);
    }
    if (m_replaying) player.AddComponent<ReplayDriver>(m_handles, m_options.replay->actions, m_options.replay->screen);
    if (m_options.mode == Mode::AUTOPLAY) m_bot = player.AddComponent<AutoplayBot>(m_handles, m_orders);
    if (driver) driver->SceneBuilt(scene, m_handles);
  });
  m_loaded = m_application->LoadScene(SCENE_NAME) != nullptr;
  if (!m_loaded) return false;

  m_frames = IDLE_FRAMES;
  if (m_options.mode == Mode::AUTOPLAY) m_frames = StuckAfterFrames(m_orders);
  if (m_replaying) m_frames = m_options.replay->frames;
  // A limit below the budget marks the session as cut short: a replay of 1000 frames with a limit
  // of 400 stops at 400 and is limited, while a limit of 5000 leaves it at 1000. In IDLE mode a
  // limit above the default is simply the length to run, so the session ends as DONE and not as
  // limited.
  const std::optional<std::uint64_t>& limit = m_options.frameLimit;
  m_limited = limit && *limit < m_frames;
  if (m_limited) m_frames = *limit;
  else if (m_options.mode == Mode::IDLE && limit) m_frames = *limit;
  else if (m_options.mode == Mode::IDLE && m_options.driver) m_frames = UINT64_MAX;  // a person plays until they close
  // KeepGoing is asked here so that the stop request, the progress report and the first measure
  // come before frame 1. With a budget of 0 it is skipped.
  m_more = m_frames > 0 && KeepGoing();
  return m_more;
}

void Session::Measure() const {
  if (!m_options.beforeFrame) return;
  const bool inRun = m_recorder && m_recorder->IsInRun() && m_handles.gameManager;
  // Numbers the frame about to run, so the first call passes 1. The time is -1 when no run is
  // under way.
  m_options.beforeFrame(FramesRun() + 1, inRun ? m_handles.gameManager->TimeElapsed() : -1.0f);
}

bool Session::KeepGoing() {
  // The last run's advert is still the bot's to take once that run has ended.
  const auto runsToFinish = static_cast<std::size_t>(std::max(0, m_orders.runs));
  // Autoplay goes on while runs are missing or the bot is busy with an advert; the other modes are
  // bounded by the frame budget. As this is tested before the stop request, a request that arrives
  // after the last run does not mark the session as stopped.
  const bool more = m_options.mode != Mode::AUTOPLAY || !m_recorder || m_recorder->FinishedRuns() < runsToFinish ||
                    (m_bot && m_bot->IsBusyWithAdvert());
  if (!more) return false;
  if (m_options.stopRequested && m_options.stopRequested()) {
    m_stopped = true;
    return false;
  }
  if (m_options.progress && m_recorder && FramesRun() % PROGRESS_FRAMES == 0) {
    const bool inRun = m_recorder->IsInRun() && m_handles.gameManager;
    m_options.progress(m_recorder->FinishedRuns(), inRun ? m_handles.gameManager->TimeElapsed() : -1.0f);
  }
  Measure();
  return true;
}

bool Session::Frame() {
  if (!m_more) return false;
  FrameDriver* driver = m_options.driver;
  float step = engine::Time::FIXED_FRAME_STEP;
  if (driver) {
    const std::optional<float> real = driver->BeginFrame(*m_application->ActiveScene());
    // No step means the player closed the window: the frame is not run, and later calls return
    // false at the top.
    if (!real) {
      m_closed = true;
      m_more = false;
      return false;
    }
    step = *real;
  }
  m_application->Frame(step);
  if (driver) driver->EndFrame(*m_application->ActiveScene(), m_application->FramesRun());
  // Settled runs are announced here, while Finish announces the finished ones that remain, once
  // their figures can no longer change.
  if (m_recorder) AnnounceRuns(m_recorder->SettledRuns());
  // The budget is tested first, so KeepGoing and its callbacks are skipped after the last budgeted
  // frame.
  m_more = FramesRun() < m_frames && KeepGoing();
  return m_more;
}

void Session::AnnounceRuns(std::size_t settled) {
  if (!m_options.runEnded || !m_recorder) return;
  // m_announced persists between calls, so a run is reported once. With one announced and three
  // settled, runs 2 and 3 are reported from indices 1 and 2, as callers count from 1.
  for (; m_announced < settled; ++m_announced) m_options.runEnded(m_announced + 1, m_recorder->Runs()[m_announced]);
}

Session::Outcome Session::Finish() {
  assert(!m_finished && "Finish runs once per session: keep the outcome it returned");
  m_finished = true;
  Outcome outcome;
  // A scene that failed to load leaves nothing to read, so the outcome carries just its ending.
  if (!m_loaded) {
    outcome.ending = Ending::STUCK;
    m_application.reset();
    return outcome;
  }
  m_more = false;
  if (m_options.driver) m_options.driver->SessionOver(*m_application->ActiveScene());
  // One more measure closes the last frame, because a measure otherwise comes just before a frame.
  Measure();

  outcome.frames = m_application->FramesRun();
  if (engine::Scene* scene = m_application->ActiveScene()) {
    outcome.gameSeconds = scene->GetTime().GameTime();
    if (m_options.dumpUi) outcome.uiDump = engine::UIDump::ToString(*scene);
  }
  if (const game::GameManager* manager = m_handles.gameManager.Get()) {
    outcome.state = StateName(manager->CurrentGameplayState());
    outcome.report.bestScore = manager->GetSession().CurrentBestScore();
  }
  // This balance stands for an idle session; in the other modes the recorder's own figures replace
  // it and the best score below.
  if (game::GameStateManager::IsReady()) outcome.report.finalBalance = game::GameStateManager::GameState().m_hardCurrency;
  if (const game::GameStateManager* state = m_handles.gameStateManager.Get()) {
    outcome.report.saveFailures = state->SaveFailures();
  }

  RunReport& report = outcome.report;
  report.version = BLADEWOOD_VERSION;
  report.seed = m_seed;
  report.skill = m_replaying ? m_options.replay->skill : m_orders.skill.Name();
  report.replayed = m_replaying;
  report.frames = outcome.frames;
  report.detail = m_options.reportDetail;
  if (m_recorder) {
    AnnounceRuns(m_recorder->FinishedRuns());  // the session is over: the last run's figures are final
    report.runs = m_recorder->Runs();
    if (m_options.mode != Mode::IDLE) {
      report.finalBalance = m_recorder->Balance();
      report.bestScore = m_recorder->BestScore();
    }
    if (m_replaying) outcome.startDifferences = Recording::Differences(m_options.replay->start, m_recorder->StartState());
  }

  const std::size_t finished = report.runs.size();
  const auto runsToFinish = static_cast<std::size_t>(std::max(0, m_orders.runs));
  report.interrupted = m_stopped;
  if (m_stopped) {
    outcome.ending = Ending::STOPPED;
  } else switch (m_closed ? Mode::IDLE : m_options.mode) {
    case Mode::IDLE: outcome.ending = m_closed ? Ending::CLOSED : Ending::DONE; break;
    case Mode::AUTOPLAY:
      // Finished runs outweigh the limit: three of three is DONE even when limited, while two of
      // three is FRAME_LIMIT with a limit in force and STUCK without one.
      outcome.ending = finished >= runsToFinish ? Ending::DONE : m_limited ? Ending::FRAME_LIMIT : Ending::STUCK;
      break;
    case Mode::REPLAY:
      // A replay is DONE only when it ran its full length and finished exactly the recorded number
      // of runs; more or fewer counts as DIVERGED.
      outcome.ending = m_limited ? Ending::FRAME_LIMIT
                       : m_replaying && finished == static_cast<std::size_t>(m_options.replay->runs) ? Ending::DONE
                                                                                                     : Ending::DIVERGED;
      break;
  }

  // A recording is made only when the bot played, and holds what a replay needs: seed, starting
  // state, actions, frame count and screen size.
  if (m_bot) {
    Recording& recording = outcome.recording;
    recording.seed = m_seed;
    recording.skill = m_orders.skill.Name();
    recording.runs = static_cast<std::int32_t>(finished);
    recording.frames = outcome.frames;
    if (m_recorder) recording.start = m_recorder->StartState();
    recording.actions = m_bot->Actions();
    // The bot tapped the screen it was shown on.
    if (const engine::Scene* scene = m_application->ActiveScene()) {
      if (const engine::UISystem* ui = engine::UISystem::Of(*scene)) recording.screen = ui->ScreenSize();
    }
  }
  // Destroyed last, since the manager, recorder, bot and UI read above belong to its scene.
  m_application.reset();
  return outcome;
}

// Finish is called even when Start returned false, so a failed load or an empty budget still
// yields an outcome.
Session::Outcome Session::Run(const SceneBuilder& build, const Options& options) {
  Session session(build, options);
  if (session.Start()) {
    while (session.Frame()) {
    }
  }
  return session.Finish();
}

}  // namespace app
