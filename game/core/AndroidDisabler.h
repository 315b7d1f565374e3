#pragma once
// Hides its own object when created on Android (or, with m_simulateInEditor, inside an authoring
// tool on Windows): for controls that have no place on a phone.
#include "engine/scene/Component.h"

namespace game {

class AndroidDisabler : public engine::Component {
public:
  bool m_simulateInEditor = false;

protected:
  void OnCreated() override;
};

}  // namespace game
