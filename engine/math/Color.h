/*
 * A plain value type, opaque white by default, whose operations leave the channel range to the
 * caller.
 */
#pragma once
// A colour of 32-bit floats, each channel in [0, 1].
namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  // Alpha blends like the other channels and t is not clamped: Clear to White at 0.25 gives 0.25
  // in all four.
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
  constexpr bool operator==(const Color& o) const = default;
};

}  // namespace engine
