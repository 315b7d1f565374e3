/*
 * Evaluates a curve by finding the two keys around a time and blending them with a cubic Hermite
 * segment. The search relies on m_keys being sorted by time, which both the constructor and
 * AddKey() ensure. Slopes are worked out from the current neighbours on each evaluation, so adding
 * a key needs no update of the others.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_keys(std::move(keys)) {
  // A stable sort keeps keys of equal time in the given order, which decides the two sides of a
  // step.
  std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({Key{0.0f, value}}); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({Key{timeStart, valueStart, 0.0f, 0.0f, TangentMode::LINEAR},
                         Key{timeEnd, valueEnd, 0.0f, 0.0f, TangentMode::LINEAR}});
}

void AnimationCurve::AddKey(const Key& key) {
  // Inserts after any keys of the same time, matching the order the constructor keeps.
  auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                             [](float time, const Key& k) { return time < k.time; });
  m_keys.insert(at, key);
}

namespace {
float Slope(const AnimationCurve::Key& a, const AnimationCurve::Key& b) {
  const float dt = b.time - a.time;
  // Keys at the same time have no finite slope, so they count as flat.
  return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}
}  // namespace

float AnimationCurve::SmoothSlope(std::size_t i) const {
  const bool hasPrevious = i > 0;
  const bool hasNext = i + 1 < m_keys.size();
  // Slopes of 2 before and 4 after give 3; an end key uses its single neighbour.
  if (hasPrevious && hasNext) return (Slope(m_keys[i - 1], m_keys[i]) + Slope(m_keys[i], m_keys[i + 1])) * 0.5f;
  if (hasNext) return Slope(m_keys[i], m_keys[i + 1]);
  if (hasPrevious) return Slope(m_keys[i - 1], m_keys[i]);
  return 0.0f;
}

float AnimationCurve::OutSlope(std::size_t i) const {
  const Key& key = m_keys[i];
  switch (key.mode) {
    case TangentMode::LINEAR: return i + 1 < m_keys.size() ? Slope(key, m_keys[i + 1]) : 0.0f;
    case TangentMode::SMOOTH: return SmoothSlope(i);
    case TangentMode::FREE: return key.outTangent;
  }
  return 0.0f;
}

float AnimationCurve::InSlope(std::size_t i) const {
  const Key& key = m_keys[i];
  switch (key.mode) {
    case TangentMode::LINEAR: return i > 0 ? Slope(m_keys[i - 1], key) : 0.0f;
    case TangentMode::SMOOTH: return SmoothSlope(i);
    case TangentMode::FREE: return key.inTangent;
  }
  return 0.0f;
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0.0f;
  if (time <= m_keys.front().time) return m_keys.front().value;
  if (time >= m_keys.back().time) return m_keys.back().value;
  auto upper = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                [](float t, const Key& k) { return t < k.time; });
  // The end checks above leave a time strictly inside the curve, so i1 is at least 1 and within
  // the array.
  const std::size_t i1 = static_cast<std::size_t>(upper - m_keys.begin());
  const std::size_t i0 = i1 - 1;
  const Key& a = m_keys[i0];
  const Key& b = m_keys[i1];
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  const float t = (time - a.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;
  // The slopes are per unit of time while t runs from 0 to 1, hence the factor dt. Linear(0, 0, 2,
  // 10) at 0.5 has t = 0.25 and slopes of 5: 1.40625 + 1.5625 - 0.46875 = 2.5.
  return h00 * a.value + h10 * dt * OutSlope(i0) + h01 * b.value + h11 * dt * InSlope(i1);
}

}  // namespace engine
