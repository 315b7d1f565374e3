/*
 * Turns a parsed command line into a Session, runs it and converts its outcome into messages,
 * output files and an exit code. The constructor derives the session's options from the line and
 * adds callbacks for progress, stop requests and finished runs. Start must come first, since it
 * sets the clock those callbacks read; Frame hands each step to the session, and Finish closes it.
 * Run and total lines go to m_out, which becomes stderr when the JSON report takes standard
 * output; diagnostics go to stderr.
 */
#include "app/CommandLineSession.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/StopSignal.h"
#include "app/content/Content.h"
#include "app/scene/MainScene.h"
#include "app/session/FrameDriver.h"
#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/input/InputSource.h"

namespace app {

namespace {
// An output the line did not ask for counts as written, so callers can combine the result with
// their own status without testing the option first.
bool WriteOutput(const std::optional<std::string>& file, const char* what, const auto& document) {
  if (!file) return true;
  std::string error;
  if (document.Write(*file, &error)) return true;
  std::fprintf(stderr, "bladewood: the %s cannot be written to %s: %s\n", what, file->c_str(), error.c_str());
  return false;
}

// The report on standard output (--report -): all of it, or the program says it failed.
bool WriteReportOut(const RunReport& report) {
  const std::string json = report.ToJson();
  const bool written = std::fwrite(json.data(), 1, json.size(), stdout) == json.size();
  // A write may only reach the buffer, so a full disk or closed pipe can first show in the flush.
  // The flush stands first in the condition so that it runs even after a short write.
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "bladewood: the report cannot be written to standard output: %s\n", std::strerror(errno));
  return false;
}
}  // namespace

// A replay wins over everything else on the line. The mode is set only for a replay or the bot; a
// headless line with neither keeps the default mode of Session::Options.
Session::Options CommandLineSession::OptionsOf(const CommandLine& line, const Recording* replay, FrameDriver* frontEnd) {
  Session::Options options;
  options.driver = frontEnd;
  options.seed = line.seed.value_or(0);
  options.frameLimit = line.frames;
  options.dumpUi = line.dumpUi.has_value();
  options.reportDetail = line.reportDetail;
  if (replay) {
    options.mode = Session::Mode::REPLAY;
    options.replay = replay;
  } else if (line.autoplay || (!line.headless && !frontEnd)) {
    // Also reached without --autoplay, when a line that is not headless has no front end: the bot
    // then plays one run at the good skill, from the defaults below.
    options.mode = Session::Mode::AUTOPLAY;
    options.orders.skill = line.autoplay.value_or(BotSkill::Of(BotSkill::Level::GOOD));
    options.orders.runs = line.runs.value_or(1);
    options.orders.maxSeconds = line.maxSeconds.value_or(AutoplayBot::DEFAULT_MAX_SECONDS);
    options.orders.spend = line.spend;
    options.orders.buying = line.buying.value_or(BuyingPolicy{});
    options.orders.endAtLimit = line.endAtLimit;
    options.orders.adverts = line.watchAds  ? AutoplayBot::Adverts::WATCH
                             : line.skipAds ? AutoplayBot::Adverts::SKIP
                                            : AutoplayBot::Adverts::IGNORE;
    options.orders.keepActions = line.record.has_value();
  }
  return options;
}

// The scene builder keeps references to content and line, so both must outlive its last call. The
// callbacks capture this, so the object must stay at its address while the session can call them.
CommandLineSession::CommandLineSession(const CommandLine& line, const Content& content, const Recording* replay,
                                       FrameDriver* frontEnd, std::optional<std::string> contentSha256)
    : m_line(line),
      m_replay(replay),
      m_frontEnd(frontEnd),
      m_options(OptionsOf(line, replay, frontEnd)),
      m_contentSha256(std::move(contentSha256)),
      m_out(line.report == CommandLine::STANDARD_OUTPUT ? stderr : stdout),
      m_progress(stderr, m_options.mode == Session::Mode::AUTOPLAY && ::isatty(STDERR_FILENO) != 0, m_options.orders.runs),
      m_session(
          [&content, &line](engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
            return MainScene::Build(scene, content, std::move(input), {line.debug});
          },
          [this] {
            // A copy gets the callbacks and goes to the session. This lambda runs during
            // construction, so m_options must be initialised before m_session.
            Session::Options options = m_options;
            options.progress = [this](std::size_t runsDone, float runSeconds) {
              const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_started;
              m_progress.Update(elapsed.count(), static_cast<std::int32_t>(runsDone), runSeconds);
            };
            options.stopRequested = [] { return StopSignal::Received() != 0; };
            // Each run's line as it ends, so that a long session shows its runs while it plays.
            options.runEnded = [this](std::size_t number, const RunFigures& run) {
              // The progress display is ended before the run's line is printed, as both may share
              // a terminal. It happens after each run and once more in Finish, so ending it
              // repeatedly has to be harmless.
              m_progress.Finish();
              std::fprintf(m_out, "%s\n", RunReport::RunLine(number, run).c_str());
              std::fflush(m_out);
            };
            return options;
          }()) {}

bool CommandLineSession::Start() {
  // Set before the session starts, because the progress callback subtracts it from the current
  // time.
  m_started = std::chrono::steady_clock::now();
  StopSignal::Install();
  return m_session.Start();
}

bool CommandLineSession::Frame() { return m_session.Frame(); }

int CommandLineSession::Finish() {
  Session::Outcome outcome = m_session.Finish();
  m_progress.Finish();
  outcome.report.contentSha256 = m_contentSha256;
  // A replay plays with the values its recording was made with; the line may set none of its own.
  outcome.report.overrides = m_replay ? m_replay->overrides : m_line.overrides;
  outcome.recording.overrides = m_line.overrides;
  // A reference into outcome, so the hash and overrides filled in above reach the written report.
  const RunReport& report = outcome.report;

  if (m_options.mode == Session::Mode::IDLE) {
    std::fprintf(m_out, "Bladewood %s: %llu frames (%.2f s of game time), %s, best score %.0f, %d currency\n",
                engine::AppInfo::Version().c_str(), static_cast<unsigned long long>(outcome.frames),
                outcome.gameSeconds, outcome.state, report.bestScore, report.finalBalance);
  } else {
    std::fprintf(m_out, "%s\n", report.TotalLine().c_str());  // each run's line came as it ended
  }
  // Flushed before the messages on stderr, so that the summary comes first where both streams
  // share a terminal.
  std::fflush(m_out);

  bool ok = true;
  switch (outcome.ending) {
    case Session::Ending::DONE: break;
    case Session::Ending::CLOSED: std::fprintf(stderr, "bladewood: the window was closed, %s\n", outcome.state); break;
    case Session::Ending::FRAME_LIMIT:
      std::fprintf(stderr, "bladewood: stopped after %llu frames, as asked, %s\n", static_cast<unsigned long long>(outcome.frames),
                  outcome.state);
      break;
    case Session::Ending::STUCK:
      // The stuck run is not among the finished ones, hence the plus one: with 3 finished runs the
      // message names run 4.
      std::fprintf(stderr, "bladewood: run %zu did not end within %llu frames (%s); the session stops here\n",
                   report.runs.size() + 1, static_cast<unsigned long long>(outcome.frames), outcome.state);
      ok = false;
      break;
    case Session::Ending::STOPPED:
      std::fprintf(stderr, "bladewood: stopped by %s after %llu frames; the %zu finished %s reported\n",
                   StopSignal::Received() == SIGTERM ? "SIGTERM" : "SIGINT",
                   static_cast<unsigned long long>(outcome.frames), report.runs.size(),
                   report.runs.size() == 1 ? "run is" : "runs are");
      break;
    case Session::Ending::DIVERGED:
      std::fprintf(stderr, "bladewood: the replay did not play as recorded: %zu of %d runs finished in its %llu frames\n",
                   report.runs.size(), m_replay ? m_replay->runs : 0, static_cast<unsigned long long>(outcome.frames));
      ok = false;
      break;
  }
  if (!outcome.startDifferences.empty()) {
    // Only a warning: the exit code stays as it was.
    std::fprintf(stderr, "bladewood: the recording was made from another save (%s): its runs may play differently\n",
                 outcome.startDifferences.c_str());
  }
  // The call stands left of && here and below, so each output is still attempted after an earlier
  // failure, and one failure is enough to keep ok false.
  if (m_frontEnd) ok = m_frontEnd->ReportOutputs() && ok;
  if (report.saveFailures > 0) {
    std::fprintf(stderr, "bladewood: the save could not be written %d %s this session: the progress on disk may be "
                 "behind what was played\n", report.saveFailures, report.saveFailures == 1 ? "time" : "times");
    ok = false;
  }
  // Written whatever the ending: the runs that did finish are worth keeping.
  if (m_line.report == CommandLine::STANDARD_OUTPUT) {
    ok = WriteReportOut(report) && ok;
  } else {
    ok = WriteOutput(m_line.report, "report", report) && ok;
  }
  // Only a bot session has actions of its own to save; a replay leaves the recording unwritten.
  if (m_options.mode == Session::Mode::AUTOPLAY) ok = WriteOutput(m_line.record, "recording", outcome.recording) && ok;
  if (m_line.dumpUi) {
    std::string error;
    if (!engine::AtomicFile::Write(*m_line.dumpUi, outcome.uiDump, &error)) {
      std::fprintf(stderr, "bladewood: the screen dump cannot be written to %s: %s\n", m_line.dumpUi->c_str(), error.c_str());
      ok = false;
    }
  }
  // The shell convention for a run ended by a signal: SIGINT (2) gives 130 and SIGTERM (15) gives
  // 143. It takes precedence over ok, so a failed write then shows only in its message.
  if (outcome.ending == Session::Ending::STOPPED) return 128 + StopSignal::Received();
  return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace app
