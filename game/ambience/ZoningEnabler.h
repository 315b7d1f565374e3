#pragma once
// Switches an object on or off at the end of every zoning transition (a night-only object). A
// title-screen reset back to day also puts the object back to its state at the start, so that a run
// that ended at night leaves no night-only object lit through the next day, nor inverted after it.
// Hears ZoningManager.OnZoningTransitionEnded and ZoningManager.OnZoningReset.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class ZoningEnabler : public engine::Component {
public:
  void SwitchState();  // inverts m_isEnabled and applies it
  void Enable(bool state);
  void ResetEnabler(bool isZoningReset);  // when true: back to m_isEnabledAtStart

  engine::Ref<engine::SceneObject> m_gameObject;  // authored: the object switched (not this one's)
  bool m_isEnabledAtStart = false;                // authored
  bool m_isEnabled = false;                       // the state last set

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
};

}  // namespace game
