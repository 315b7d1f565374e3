/*
 * Turns the capsule's local size and axis into world-sized geometry; each setter stores its value,
 * then has a registered collider queued for the world's next sync.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  m_radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  m_height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  assert(axis >= X_AXIS && axis <= Z_AXIS && "a capsule lies along axis 0 (x), 1 (y) or 2 (z)");
  m_direction = std::clamp(axis, X_AXIS, Z_AXIS);
  ShapeChanged();
}

ShapeGeometry CapsuleCollider::ScaledGeometry(const Vector3& lossyScale) const {
  const float scale[3] = {std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
  const float alongScale = scale[m_direction];
  // The radius is one number, so the larger cross scale wins: radius 0.5 and height 2 along y at
  // scale (2, 3, 1) give radius 1 and halfSegment 3 - 1 = 2.
  const float acrossScale = std::max(scale[(m_direction + 1) % 3], scale[(m_direction + 2) % 3]);
  ShapeGeometry geometry;
  geometry.kind = ShapeGeometry::Kind::CAPSULE;
  geometry.axis = m_direction;
  geometry.radius = std::fabs(m_radius) * acrossScale;
  geometry.halfSegment = std::max(0.0f, std::fabs(m_height) * alongScale * 0.5f - geometry.radius);
  return geometry;
}

}  // namespace engine
