#include "engine/animation/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float FRAMES_PER_SECOND_RESERVED = 60.0f;  // points reserved per second of trail time
constexpr std::size_t MIN_RESERVED_POINTS = 16;
}  // namespace

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return m_points[static_cast<std::size_t>(index)].position;
}

// When set by its authored recipe (at load for a pooled object): a trail first drawn in the middle
// of a run then records its points without allocating.
void TrailRenderer::SetPointLifetime(float seconds) {
  m_time = seconds < 0.0f ? 0.0f : seconds;
  ReservePoints();
}

void TrailRenderer::OnCreated() { ReservePoints(); }

void TrailRenderer::ReservePoints() {
  const auto expected = static_cast<std::size_t>(std::ceil(m_time * FRAMES_PER_SECOND_RESERVED)) + 2;
  m_points.reserve(std::max(expected, MIN_RESERVED_POINTS));
}

void TrailRenderer::OnFrame() {
  const double now = GetTime().GameTime();
  const auto expired = std::find_if(m_points.begin(), m_points.end(),
                                    [this, now](const Point& point) { return now - point.recordedAt <= m_time; });
  m_points.erase(m_points.begin(), expired);
  if (!m_emitting) return;
  const Vector3 position = GetTransform().Position();
  if (m_points.empty() || (position - m_points.back().position).Magnitude() >= m_minVertexDistance) {
    m_points.push_back({position, now});
  }
}

}  // namespace engine
