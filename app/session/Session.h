#pragma once
// Session: the one frame loop of the game, whatever shows it. Builds the authored scene through the
// given builder, adds the run recorder and either the autoplay bot or a recording's replay, and runs
// it frame by frame until the session is over:
//   IDLE      nobody plays: the given number of frames (default one minute);
//   AUTOPLAY  the bot plays its runs; the session ends with the game over of the last one;
//   REPLAY    a recording is played back for exactly as many frames as it was recorded over.
// A frame limit stops any session early. The caller owns the loop, so that a display callback (a
// window's, a browser's animation frame) can run one frame at a time and return:
//   Session session(build, options);
//   if (session.Start()) while (session.Frame()) {}
//   const Session::Outcome outcome = session.Finish();
// Run does exactly that. Headless, every frame is a fixed 1/60 s. With a FrameDriver (a front end),
// the driver gives the input source and each frame's real step, shows the frames, and may end the
// session (the window closed); IDLE then lasts until it does.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/Recording.h"
#include "app/autoplay/RunReport.h"
#include "app/components/SceneHandles.h"
#include "app/session/FrameDriver.h"
#include "engine/scene/Ref.h"

namespace engine {
class Application;
class InputSource;
class Scene;
}  // namespace engine

namespace app {

class RunRecorder;

class Session {
public:
  // Builds the authored scene on `scene`, reading input from `input`.
  using SceneBuilder = std::function<SceneHandles(engine::Scene& scene, std::unique_ptr<engine::InputSource> input)>;

  static constexpr std::uint64_t IDLE_FRAMES = 60 * 60;  // one minute of play
  static constexpr std::uint64_t PROGRESS_FRAMES = 60;

  enum class Mode { IDLE, AUTOPLAY, REPLAY };
  struct Options {
    Mode mode = Mode::IDLE;
    std::uint32_t seed = 0;                   // IDLE and AUTOPLAY; a replay uses the recorded one
    AutoplayBot::Orders orders;               // AUTOPLAY (its seed is set from `seed`)
    const Recording* replay = nullptr;        // REPLAY: must outlive the call
    std::optional<std::uint64_t> frameLimit;  // stop after this many frames at the latest
    // Measurements: called before every frame and once after the last, with the number of the frame
    // about to run (the first is 1) and the game seconds of the run in progress (negative between
    // runs). Benchmarks time the frames between two calls; it must not change the game.
    std::function<void(std::uint64_t frame, float runSeconds)> beforeFrame;
    FrameDriver* driver = nullptr;  // nullptr: headless, fixed 1/60 s frames
    // Asked between frames: true ends the session there (the user asked the program to stop).
    std::function<bool()> stopRequested;
    // Called every PROGRESS_FRAMES frames with the runs finished and the game seconds of the run in
    // progress (negative between runs), for a progress display; it must not change the game.
    std::function<void(std::size_t runsDone, float runSeconds)> progress;
    // Called once per finished run, in order, as soon as its figures are final (after its payout and
    // any advert; the last ones from Finish), with its number counting from 1; it must not change the game.
    std::function<void(std::size_t number, const RunFigures& run)> runEnded;
    bool dumpUi = false;  // take the screens' dump (engine::UIDump) after the last frame
    bool reportDetail = false;  // keep each run's RunSeries, and write them in the report
  };

  enum class Ending {
    DONE,         // the frames (IDLE), the runs (AUTOPLAY) or the recording (REPLAY) were played out
    FRAME_LIMIT,  // the frame limit came first
    STUCK,        // AUTOPLAY: a run did not end long after the time limit
    DIVERGED,     // REPLAY: the recording's frames ran out with another number of runs finished
    CLOSED,       // the driver ended the session (the player closed the window)
    STOPPED,      // stopRequested said so, between two frames
  };
  struct Outcome {
    Ending ending = Ending::DONE;
    std::uint64_t frames = 0;    // frames run
    double gameSeconds = 0.0;    // game time of the scene at the end
    const char* state = "no game flow";  // the game flow's state at the end
    RunReport report;
    Recording recording;         // AUTOPLAY: what the bot did, to replay it
    std::string startDifferences;  // REPLAY: how the save differs from the recorded one ("": it does not)
    std::string uiDump;            // Options::dumpUi: every shown widget, one a line
  };

  // Nothing runs until Start. `options` is kept (its replay must outlive the session).
  Session(SceneBuilder build, Options options);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  bool Start();  // builds and loads the scene; whether a first frame follows (false: Finish says why)
  bool Frame();  // runs exactly one frame; whether another follows (false: the session is over, Finish)
  // Once, after the last frame: the front end's last look, the report and the ending; then the scene
  // is torn down (its sound stops, its objects go) before the caller prints or writes anything.
  Outcome Finish();

  static Outcome Run(const SceneBuilder& build, const Options& options);  // Start, every Frame, Finish

private:
  bool KeepGoing();      // asked before each frame: whether it runs
  void Measure() const;  // Options::beforeFrame, with the frame about to run
  std::uint64_t FramesRun() const;
  void AnnounceRuns(std::size_t settled);  // Options::runEnded for the runs up to `settled`

  SceneBuilder m_build;
  Options m_options;
  AutoplayBot::Orders m_orders;  // the options' orders, with the session's seed
  bool m_replaying = false;
  std::uint32_t m_seed = 0;
  std::unique_ptr<engine::Application> m_application;
  // What the scene holds for this session; refreshed if the scene is ever built again.
  SceneHandles m_handles;
  engine::Ref<RunRecorder> m_recorder;
  engine::Ref<AutoplayBot> m_bot;
  std::uint64_t m_frames = 0;  // frames the session runs at most
  std::size_t m_announced = 0; // runs handed to Options::runEnded
  bool m_limited = false;      // the frame limit comes before the session's own end
  bool m_loaded = false;
  bool m_more = false;         // another frame runs
  bool m_stopped = false;      // stopRequested ended it
  bool m_closed = false;       // the driver ended it
  bool m_finished = false;
};

}  // namespace app
