#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realStep) {
  m_unscaledDeltaTime = std::clamp(realStep, 0.0f, MAX_REAL_STEP);
  m_deltaTime = m_unscaledDeltaTime * m_timeScale;
  m_realTime += m_unscaledDeltaTime;
  m_gameTime += m_deltaTime;
  ++m_frameCount;
}

int Time::TakeDuePhysicsSteps() {
  // A small tolerance keeps 0.02 s steps from drifting one frame late through rounding.
  constexpr double EPSILON = 1e-9;
  int steps = 0;
  while (m_physicsTime + PHYSICS_STEP <= m_gameTime + EPSILON) {
    m_physicsTime += PHYSICS_STEP;
    ++steps;
  }
  return steps;
}

}  // namespace engine
