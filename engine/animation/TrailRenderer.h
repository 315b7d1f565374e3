#pragma once
// TrailRenderer: the streak an object leaves behind. While emitting it records its object's world
// position every frame it has moved at least the minimum vertex distance, and forgets each point
// `time` seconds of game time after recording it. Disabling it keeps its points (a pooled object
// must Clear it, or it would draw from its old place to its new one).
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public Component {
public:
  float PointLifetime() const { return m_time; }  // seconds a point lives (the trail's time)
  void SetPointLifetime(float seconds) { m_time = seconds < 0.0f ? 0.0f : seconds; }
  float MinVertexDistance() const { return m_minVertexDistance; }  // world units between points
  void SetMinVertexDistance(float distance) { m_minVertexDistance = distance < 0.0f ? 0.0f : distance; }
  bool Emitting() const { return m_emitting; }  // records new points
  void SetEmitting(bool emitting) { m_emitting = emitting; }

  void Clear() { m_points.clear(); }
  int PositionCount() const { return static_cast<int>(m_points.size()); }
  Vector3 GetPosition(int index) const;  // 0 is the oldest point; out of range: (0, 0, 0)

protected:
  void OnCreated() override;
  void OnFrame() override;

private:
  struct Point {
    Vector3 position;
    double recordedAt = 0.0;  // game time, seconds
  };

  float m_time = 5.0f;
  float m_minVertexDistance = 0.1f;
  bool m_emitting = true;
  std::vector<Point> m_points;  // oldest first
};

}  // namespace engine
