#pragma once
// The score an enemy is worth. When a kill names its own enemy it announces the kill's amount on
// OnScoreAmountGained: the base score, or for a perfect kill the base times the perfect factor
// rounded half to even. Heard by the combo counter and the game manager. Hears Enemy.OnKilledWithPerfect.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class ScoreValue : public engine::Component {
public:
  ScoreValue();  // reserves its place among the listeners of Enemy.OnKilledWithPerfect
  ~ScoreValue() override;

  static inline engine::Event<float> OnScoreAmountGained;  // the amount this kill is worth

  // Every enemy's ScoreValue hears every kill; only the one on the named enemy answers.
  void AddScoreValue(engine::SceneObject& enemy, bool isKilledWithPerfect);
  float DefinitiveScoreValue() const { return m_definitiveScoreValue; }

  // Authored values.
  float m_scoreValue = 0.0f;  // the enemy's base score
  float m_perfectMultiplier = 2.0f;

protected:
  void OnEnabled() override;

private:
  float m_definitiveScoreValue = 1.0f;  // the amount of this enemy's last kill
};

}  // namespace game
