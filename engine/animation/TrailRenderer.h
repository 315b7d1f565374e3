#pragma once
// TrailRenderer: the streak an object leaves behind. While emitting it records its object's world
// position every frame it has moved at least the minimum vertex distance, and forgets each point
// `time` seconds of game time after recording it. Disabling it keeps its points (a pooled object
// must Clear it, or it would draw from its old place to its new one). The renderer draws it as a
// ribbon from the oldest point (the end width, faded out) to the newest (the start width and
// colour), and on to the object's current position while emitting.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public Component {
public:
  float PointLifetime() const { return m_time; }  // seconds a point lives (the trail's time)
  void SetPointLifetime(float seconds);  // also makes room for a trail of that length
  float MinVertexDistance() const { return m_minVertexDistance; }  // world units between points
  void SetMinVertexDistance(float distance) { m_minVertexDistance = distance < 0.0f ? 0.0f : distance; }
  bool Emitting() const { return m_emitting; }  // records new points
  void SetEmitting(bool emitting) { m_emitting = emitting; }
  float StartWidth() const { return m_startWidth; }  // world units, at the newest point
  float EndWidth() const { return m_endWidth; }      // world units, at the oldest point
  void SetWidths(float start, float end) {
    m_startWidth = start < 0.0f ? 0.0f : start;
    m_endWidth = end < 0.0f ? 0.0f : end;
  }
  const Color& GetColor() const { return m_color; }  // at the newest point; alpha fades to 0 at the oldest
  void SetColor(const Color& color) { m_color = color; }

  void Clear() { m_points.clear(); }
  int PositionCount() const { return static_cast<int>(m_points.size()); }
  Vector3 GetPosition(int index) const;  // 0 is the oldest point; out of range: (0, 0, 0)

protected:
  void OnCreated() override;
  void OnFrame() override;

private:
  void ReservePoints();  // room for a trail of the lifetime at 60 points a second

  struct Point {
    Vector3 position;
    double recordedAt = 0.0;  // game time, seconds
  };

  float m_time = 5.0f;
  float m_minVertexDistance = 0.1f;
  bool m_emitting = true;
  float m_startWidth = 0.2f;
  float m_endWidth = 0.0f;
  Color m_color = Color::White();
  std::vector<Point> m_points;  // oldest first
};

}  // namespace engine
