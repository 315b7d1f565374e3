/*
 * Empties a label whenever a game starts, listening only while enabled; a label that no longer
 * exists is skipped.
 */
#include "app/scene/ClearOnGameStart.h"

#include "engine/ui/Label.h"
#include "game/core/GameManager.h"

namespace app {

void ClearOnGameStart::OnEnabled() { game::GameManager::OnGameStart.Subscribe<&ClearOnGameStart::Clear>(this); }

void ClearOnGameStart::OnDisabled() { game::GameManager::OnGameStart.Unsubscribe<&ClearOnGameStart::Clear>(this); }

void ClearOnGameStart::Clear() {
  if (engine::Label* label = m_label.Get()) label->SetText("");
}

}  // namespace app
