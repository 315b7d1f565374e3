#pragma once
// The player character. OnPlayerKilled is raised when its health reaches 0, which ends the run.
// The component itself comes with the combat work.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class TimingPlayer : public engine::Component {
public:
  static inline engine::Event<> OnPlayerKilled;
};

}  // namespace game
