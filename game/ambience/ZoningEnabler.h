#pragma once
// Switches an object on or off at the end of every zoning transition (a night-only object). It
// ignores the title-screen reset, so after a reset at night its object keeps the night state until
// the end of the next transition. Hears ZoningManager.OnZoningTransitionEnded.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class ZoningEnabler : public engine::Component {
public:
  void SwitchState();  // inverts m_isEnabled and applies it
  void Enable(bool state);

  engine::Ref<engine::SceneObject> m_gameObject;  // authored: the object switched (not this one's)
  bool m_isEnabledAtStart = false;                // authored
  bool m_isEnabled = false;                       // the state last set

protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
