#pragma once
// The run's score. At game over it hands the final score to the game flow on OnBroadcastedScore
// (an empty text and the score). The component itself comes with the scoring work.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class ScoreManager : public engine::Component {
public:
  static inline engine::Event<std::string, float> OnBroadcastedScore;  // (scoreText, scoreValue)
};

}  // namespace game
