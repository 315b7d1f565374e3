#pragma once
// Chooses which controller on its own object is in use: when created it finds the mouse and touch
// controllers there and enables touch controls, on every platform. Raises and hears no events.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/MouseController.h"
#include "game/player/TouchController.h"

namespace game {

class ControllerManager : public engine::Component {
public:
  void EnableTouchControls();  // mouse off, touch on
  void EnableMouseControls();  // touch off, mouse on

protected:
  void OnCreated() override;

private:
  engine::Ref<MouseController> m_mouseController;
  engine::Ref<TouchController> m_touchController;
};

}  // namespace game
