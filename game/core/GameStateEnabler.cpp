/*
 * Each handler sets both lists on every event, so the result does not depend on which objects were
 * active before.
 */
#include "game/core/GameStateEnabler.h"

#include "game/core/GameManager.h"

namespace game {

namespace {
void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const auto& object : objects) {
    // Blank list entries are skipped.
    if (object) object->SetActive(active);
  }
}
}  // namespace

void GameStateEnabler::OnEnabled() {
  Listen<&GameStateEnabler::ShowTitleScreenObjects>(GameManager::OnTitleScreen);
  Listen<&GameStateEnabler::ShowGameplayObjects>(GameManager::OnGameStart);
}

void GameStateEnabler::ShowTitleScreenObjects() {
  SetAllActive(m_objectsForGameplay, false);
  SetAllActive(m_objectsForTitleScreen, true);
}

void GameStateEnabler::ShowGameplayObjects() {
  SetAllActive(m_objectsForGameplay, true);
  // Runs last, so an object in both lists ends up inactive during play.
  SetAllActive(m_objectsForTitleScreen, false);
}

}  // namespace game
