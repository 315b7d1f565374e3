#pragma once
// Keeps the button on the own object inert for a moment each time it is shown: on every enabling the
// button becomes not interactable, and interactable again m_interactabilityDisableTime seconds of
// game time later. Hiding it during the wait stops the wait, so the button stays inert until the
// next showing starts a new one. Without a button on the object it logs an error when created.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"

namespace game {

class TemporaryButtonDisabler : public engine::Component {
public:
  float m_interactabilityDisableTime = 1.0f;  // authored: seconds of game time
  engine::Ref<engine::Button> m_button;       // taken from the own object when created

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

private:
  engine::Routine DisableInteractability();

  engine::RoutineHandle m_disableRoutine;
};

}  // namespace game
