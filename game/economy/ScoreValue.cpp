#include "game/economy/ScoreValue.h"

#include <cmath>

#include "game/world/Enemy.h"

namespace game {

void ScoreValue::OnEnabled() { Enemy::OnKilledWithPerfect.Subscribe<&ScoreValue::AddScoreValue>(this); }

void ScoreValue::OnDisabled() { Enemy::OnKilledWithPerfect.Unsubscribe<&ScoreValue::AddScoreValue>(this); }

void ScoreValue::AddScoreValue(engine::SceneObject& enemy, bool isKilledWithPerfect) {
  if (&enemy != &GetObject()) return;
  float amount = m_scoreValue;
  // nearbyint follows the default rounding mode, round half to even: 2.5 gives 2, 3.5 gives 4.
  if (isKilledWithPerfect) amount = std::nearbyint(m_scoreValue * m_perfectMultiplier);
  m_definitiveScoreValue = amount;
  OnScoreAmountGained.Raise(amount);
}

}  // namespace game
