/*
 * Blanks a label through a listener it registers when enabled; an empty label reference makes the
 * call do nothing.
 */
#include "app/components/ClearOnGameStart.h"

#include "engine/ui/Label.h"
#include "game/core/GameManager.h"

namespace app {

void ClearOnGameStart::OnEnabled() { Listen<&ClearOnGameStart::Clear>(game::GameManager::OnGameStart); }

void ClearOnGameStart::Clear() {
  if (engine::Label* label = m_label.Get()) label->SetText("");
}

}  // namespace app
