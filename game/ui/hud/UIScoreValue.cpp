/*
 * Writes each relayed score into the label found on its own object. The "0" set at creation stands
 * until the first score event arrives.
 */
#include "game/ui/hud/UIScoreValue.h"

#include "engine/scene/SceneObject.h"
#include "game/core/NumberText.h"
#include "game/ui/hud/UIManager.h"

namespace game {

void UIScoreValue::OnCreated() {
  m_scoreValueText = GetObject().GetComponent<engine::Label>();
  if (m_scoreValueText) m_scoreValueText->SetText("0");
}

void UIScoreValue::OnEnabled() { Listen<&UIScoreValue::UpdateScoreUI>(UIManager::OnUpdatedScoreUI); }

void UIScoreValue::UpdateScoreUI(const std::string& /*text*/, float scoreValue) {
  NumberText::ShowGeneral(m_scoreValueText.Get(), scoreValue);
}

}  // namespace game
