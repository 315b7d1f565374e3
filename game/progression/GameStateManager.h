#pragma once
// Owner of the player's progress record: loads or makes the save at start and announces it on
// OnGameLoaded. The component itself comes with the persistence work.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/progression/GameState.h"

namespace game {

class GameStateManager : public engine::Component {
public:
  static inline engine::Event<GameState> OnGameLoaded;
};

}  // namespace game
