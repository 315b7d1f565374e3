#pragma once
// The score an enemy is worth. Its kill amount is announced on OnScoreAmountGained, which the combo
// counter and the game manager hear. The component itself comes with the scoring work.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class ScoreValue : public engine::Component {
public:
  static inline engine::Event<float> OnScoreAmountGained;  // the amount this kill is worth
};

}  // namespace game
