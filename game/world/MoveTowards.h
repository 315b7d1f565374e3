#pragma once
// The step of the destination-bound movements: from current straight towards target by at most
// maxDistance world units, landing exactly on the target when it is that close, never overshooting.
#include "engine/math/Vector3.h"

namespace game {

inline engine::Vector3 MoveTowards(const engine::Vector3& current, const engine::Vector3& target, float maxDistance) {
  const engine::Vector3 toTarget = target - current;
  const float distance = toTarget.Magnitude();
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + toTarget * (maxDistance / distance);
}

}  // namespace game
