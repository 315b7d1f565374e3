/*
 * Redraws one status line in place; m_shown links the two methods, so Finish erases only what
 * Update drew.
 */
#include "app/ProgressLine.h"

namespace app {

void ProgressLine::Update(double now, std::int32_t runsDone, float runSeconds) {
  if (!m_enabled || now < QUIET_SECONDS) return;
  // The first draw skips this test: a call at 3.0 s prints, one at 3.9 s is dropped.
  if (m_shown && now - m_lastShown < EVERY_SECONDS) return;
  m_lastShown = now;
  m_shown = true;
  if (runSeconds >= 0.0f) {
    std::fprintf(m_out, "\r\033[Kbladewood: %d of %d runs done; run %d at %.0f s of game time", runsDone, m_runs,
                 runsDone + 1, static_cast<double>(runSeconds));
  } else {
    std::fprintf(m_out, "\r\033[Kbladewood: %d of %d runs done", runsDone, m_runs);
  }
  std::fflush(m_out);
}

void ProgressLine::Finish() {
  if (!m_shown) return;
  std::fprintf(m_out, "\r\033[K");
  std::fflush(m_out);
  m_shown = false;
}

}  // namespace app
