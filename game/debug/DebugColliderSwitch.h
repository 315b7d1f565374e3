#pragma once
// Switches the player's trigger collider (the one on its own object) as the debug panel requests:
// off makes the player untouchable. The title screen turns the player's collider back on, so the last
// request is applied again at every game start. Put it on the player (in the scene only with --debug).
// Hears DebugMode.OnDebugActivateCollider and GameManager.OnGameStart.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class DebugColliderSwitch : public engine::Component {
public:
  void ActivateCollider(bool active);
  bool IsColliderRequested() const { return m_requestedActive; }

  engine::Ref<engine::Collider> m_collider;  // taken from the own object when created

protected:
  void OnCreated() override;
  void OnEnabled() override;

private:
  void ApplyRequest();

  bool m_requestedActive = true;  // nothing requested yet: the collider is left as the player sets it
  bool m_hasRequest = false;
};

}  // namespace game
