/*
 * Turns the local radius and the object's world scale into a sphere that stays round, and reports
 * every radius change through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  m_radius = radius;
  ShapeChanged();
}

ShapeGeometry SphereCollider::ScaledGeometry(const Vector3& lossyScale) const {
  ShapeGeometry geometry;
  geometry.kind = ShapeGeometry::Kind::SPHERE;
  // Signs are dropped, so mirrored objects work: radius 0.5 under scale (2, -3, 1) gives 1.5.
  const float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
  geometry.radius = std::fabs(m_radius) * scale;
  return geometry;
}

}  // namespace engine
