#pragma once
// A curve from time to value through keyframes, for spawn rates, speeds and blends.
// Between two keys the value follows a cubic Hermite segment; each key's tangents are either
// linear (towards its neighbours), smooth (the mean slope of its neighbours) or given.
// Before the first key and after the last one the curve holds the end value.
#include <vector>

namespace engine {

class AnimationCurve {
public:
  enum class TangentMode { LINEAR, SMOOTH, FREE };
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // used by FREE keys only
    float outTangent = 0.0f;  // used by FREE keys only
    TangentMode mode = TangentMode::SMOOTH;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);
  static AnimationCurve Constant(float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  void AddKey(const Key& key);  // keeps the keys sorted by time
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return m_keys; }
  bool Empty() const { return m_keys.empty(); }

private:
  float OutSlope(std::size_t index) const;
  float InSlope(std::size_t index) const;
  float SmoothSlope(std::size_t index) const;

  std::vector<Key> m_keys;
};

}  // namespace engine
