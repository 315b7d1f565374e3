#pragma once
// The progress of a long bot session, for a person at a terminal: after the first few seconds, at
// most one line a second on the given stream (runs done, and the game time of the run under way),
// rewritten in place and cleared at the end. Does nothing when the stream is not a terminal, so
// logs and pipes stay clean. Real seconds come from the caller, so that the pace can be tested.
#include <cstdint>
#include <cstdio>

namespace app {

class ProgressLine {
public:
  static constexpr double QUIET_SECONDS = 3.0;  // a session shorter than this shows nothing
  static constexpr double EVERY_SECONDS = 1.0;

  // `enabled`: usually whether `out` is a terminal; `runs`: the runs the session plays.
  ProgressLine(std::FILE* out, bool enabled, std::int32_t runs) : m_out(out), m_enabled(enabled), m_runs(runs) {}

  // `now`: real seconds since the session started; `runSeconds` < 0 between runs.
  void Update(double now, std::int32_t runsDone, float runSeconds);
  void Finish();  // clears the line, if one was shown

private:
  std::FILE* m_out;
  bool m_enabled;
  std::int32_t m_runs;
  double m_lastShown = -1.0;
  bool m_shown = false;
};

}  // namespace app
