#pragma once
// Reloads the running scene by its name: every object is discarded and the game starts afresh.
// Meant to be bound to a control; the reload happens after the current frame.
#include "engine/scene/Component.h"

namespace game {

class ReloadCurrentScene : public engine::Component {
public:
  void ReloadScene();
};

}  // namespace game
