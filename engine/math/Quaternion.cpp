/*
 * Converts between quaternions and angles in degrees; EulerAngles may return other angles than
 * Euler was given, but for the same rotation.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign, so -450 gives -90 and then 270. A tiny negative angle plus 360 can round to
// 360 itself, which the last line turns into 0.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.Normalized();
  // A quaternion holds half the angle: 90 degrees about Y gives (0, 0.707, 0, 0.707).
  const float half = degrees * DEG_TO_RAD * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
         AngleAxis(zDegrees, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  const float sinPitch = 2.0f * (w * x - y * z);
  float pitch;
  float yaw;
  float roll;
  // Within about 0.8 degrees of a pitch of 90 or -90, yaw and roll turn about nearly the same
  // axis, so yaw takes the whole turn. This also keeps asin in its domain when rounding pushes
  // sinPitch past 1.
  if (std::fabs(sinPitch) >= 0.9999f) {
    pitch = std::copysign(90.0f, sinPitch);
    yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * RAD_TO_DEG;
    roll = 0.0f;
  } else {
    pitch = std::asin(sinPitch) * RAD_TO_DEG;
    yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * RAD_TO_DEG;
    roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * RAD_TO_DEG;
  }
  return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

}  // namespace engine
