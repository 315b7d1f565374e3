#pragma once
// The world-sized shape of one collider (its object's scale applied): what the Bullet shape is
// built from, and what box queries test exactly. Positions and sizes are world units.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct ShapeGeometry {
  enum class Kind { BOX, SPHERE, CAPSULE };

  // Distances up to this count as touching, so that faces that meet exactly are found despite
  // rounding (world units).
  static constexpr float TOUCH_TOLERANCE = 1e-5f;

  Kind kind = Kind::BOX;
  Vector3 halfExtents;      // BOX: half of the full size
  float radius = 0.0f;      // SPHERE and CAPSULE
  float halfSegment = 0.0f; // CAPSULE: half the distance between the centres of its two caps
  int axis = 1;             // CAPSULE: the local axis it lies along (0 x, 1 y, 2 z)

  bool operator==(const ShapeGeometry&) const = default;

  // True when the shape placed at (position, rotation) and the box overlap or touch
  // (distance <= TOUCH_TOLERANCE). boxHalfSize is half the box's full size.
  bool TouchesBox(const Vector3& position, const Quaternion& rotation, const Vector3& boxCentre,
                  const Vector3& boxHalfSize, const Quaternion& boxRotation) const;
};

}  // namespace engine
