/*
 * Keeps two lists of scene objects in step with the game flow while this component is enabled.
 * Each handler sets both lists, so the result doesn't depend on what was active before.
 */
#include "game/core/GameStateEnabler.h"

#include "game/core/GameManager.h"

namespace game {

namespace {
void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const auto& object : objects) {
    // Blank entries in an authored list are skipped.
    if (object) object->SetActive(active);
  }
}
}  // namespace

void GameStateEnabler::OnEnabled() {
  GameManager::OnTitleScreen.Subscribe<&GameStateEnabler::ShowTitleScreenObjects>(this);
  GameManager::OnGameStart.Subscribe<&GameStateEnabler::ShowGameplayObjects>(this);
}

void GameStateEnabler::OnDisabled() {
  GameManager::OnTitleScreen.Unsubscribe<&GameStateEnabler::ShowTitleScreenObjects>(this);
  GameManager::OnGameStart.Unsubscribe<&GameStateEnabler::ShowGameplayObjects>(this);
}

void GameStateEnabler::ShowTitleScreenObjects() {
  // The title-screen list is applied last in both handlers, so an object in both lists follows
  // that one: on here, off at game start.
  SetAllActive(m_objectsForGameplay, false);
  SetAllActive(m_objectsForTitleScreen, true);
}

void GameStateEnabler::ShowGameplayObjects() {
  SetAllActive(m_objectsForGameplay, true);
  SetAllActive(m_objectsForTitleScreen, false);
}

}  // namespace game
