#pragma once
// A 2D vector of 32-bit floats: screen positions in pixels, UI sizes.
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2& o) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
};

}  // namespace engine
