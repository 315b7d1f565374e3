#pragma once
// Holds an authored time-scale value for debugging sessions; nothing in this build reads it (the
// game's time scale belongs to the tutorial). Hears nothing, raises nothing.
#include "engine/scene/Component.h"

namespace game {

class DebugTimeScaler : public engine::Component {
public:
  float m_timeScale = 1.0f;  // authored
};

}  // namespace game
