/*
 * Stores the box's full size, reports changes through ShapeChanged() and derives scaled half
 * extents.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  m_size = size;
  ShapeChanged();
}

ShapeGeometry BoxCollider::ScaledGeometry(const Vector3& lossyScale) const {
  ShapeGeometry geometry;
  geometry.kind = ShapeGeometry::Kind::BOX;
  // A mirrored scale must not give negative extents: size 2 at scale -3 gives 3.
  geometry.halfExtents = {std::fabs(m_size.x * lossyScale.x) * 0.5f, std::fabs(m_size.y * lossyScale.y) * 0.5f,
                          std::fabs(m_size.z * lossyScale.z) * 0.5f};
  return geometry;
}

}  // namespace engine
