/*
 * Small value type for 3D arithmetic, mostly usable in constant expressions. Operators return new
 * vectors, and the compound ones are built on them. Lengths rest on Dot(), and Normalized() guards
 * the division that operator/ leaves unchecked.
 */
#pragma once
// A 3D vector of 32-bit floats: positions, directions, scales (units: world units).
#include <cmath>

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  // The axes are Y up, Z forward and X right, so Cross(Right(), Up()) is Forward().
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  // Exact comparison without tolerance, so results that differ by rounding are unequal.
  constexpr bool operator==(const Vector3& o) const = default;

  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: swapping a and b flips the sign.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // t is not clamped: 1.5 goes half the distance past b.
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  // Enough for comparing lengths, without the square root.
  float SqrMagnitude() const { return Dot(*this, *this); }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const {
    const float length = Magnitude();
    // (3, 0, 4) becomes (0.6, 0, 0.8). Vectors of length 1e-5 or less give Zero(), so callers must
    // not count on unit length.
    return length > 1e-5f ? *this / length : Zero();
  }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace engine
