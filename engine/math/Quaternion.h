#pragma once
// A unit quaternion rotation (x, y, z, w). Euler angles are in degrees, applied Z, then X, then Y
// (roll, pitch, yaw), the usual order for a Y-up game world.
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);

  // This rotation after o; inline, as transforms compose rotations on every frame.
  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // v rotated; inline because transforms and physics rotate points on every frame.
  Vector3 operator*(const Vector3& v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-8f) return Identity();
    return {x / length, y / length, z / length, w / length};
  }
  Vector3 EulerAngles() const;  // degrees, each in [0, 360)
  bool operator==(const Quaternion& o) const = default;
};

}  // namespace engine
