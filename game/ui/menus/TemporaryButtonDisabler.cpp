/*
 * Runs one timed routine per enabling that switches the button off and later on again; its handle
 * is kept so that disabling can end a wait in progress.
 */
#include "game/ui/menus/TemporaryButtonDisabler.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

void TemporaryButtonDisabler::OnCreated() {
  m_button = GetObject().GetComponent<engine::Button>();
  if (!m_button) engine::Log::Error("No button component attached to the gameobject", &GetObject());
}

void TemporaryButtonDisabler::OnEnabled() {
  if (m_button) m_disableRoutine = StartRoutine(DisableInteractability());
}

void TemporaryButtonDisabler::OnDisabled() {
  // Deactivating the object stops the routine already; disabling the component alone must too.
  StopRoutine(m_disableRoutine);
  m_disableRoutine = {};
}

engine::Routine TemporaryButtonDisabler::DisableInteractability() {
  m_button->SetInteractable(false);
  co_await engine::WaitForSeconds{m_interactabilityDisableTime};
  // Tested again because the button may be gone after the wait.
  if (m_button) m_button->SetInteractable(true);
  // A finished routine clears its own handle, so OnDisabled has no old one to stop.
  m_disableRoutine = {};
}

}  // namespace game
