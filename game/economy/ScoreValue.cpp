#include "game/economy/ScoreValue.h"

#include <cmath>

#include "game/world/Enemy.h"

namespace game {

// On a pooled enemy, made at load: it subscribes each time its enemy is handed out.
ScoreValue::ScoreValue() { Enemy::OnKilledWithPerfect.ReserveListener(); }

ScoreValue::~ScoreValue() { Enemy::OnKilledWithPerfect.ReleaseListener(); }

void ScoreValue::OnEnabled() { Listen<&ScoreValue::AddScoreValue>(Enemy::OnKilledWithPerfect); }

void ScoreValue::AddScoreValue(engine::SceneObject& enemy, bool isKilledWithPerfect) {
  if (&enemy != &GetObject()) return;
  float amount = m_scoreValue;
  // nearbyint follows the default rounding mode, round half to even: 2.5 gives 2, 3.5 gives 4.
  if (isKilledWithPerfect) amount = std::nearbyint(m_scoreValue * m_perfectMultiplier);
  m_definitiveScoreValue = amount;
  OnScoreAmountGained.Raise(amount);
}

}  // namespace game
