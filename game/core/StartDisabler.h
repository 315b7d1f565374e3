#pragma once
// Hides its own object on its first frame: for objects whose components must be created and enabled
// at load, then stay hidden until something shows them.
#include "engine/scene/Component.h"

namespace game {

class StartDisabler : public engine::Component {
protected:
  void OnFirstFrame() override;
};

}  // namespace game
