/*
 * Copies each relayed row text into the label found on its own object; without a label there, both
 * the clearing and the updates are skipped.
 */
#include "game/ui/hud/UIScoreText.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/hud/UIManager.h"

namespace game {

void UIScoreText::OnCreated() {
  m_scoreValueText = GetObject().GetComponent<engine::Label>();
  if (m_scoreValueText) m_scoreValueText->SetText("");
}

void UIScoreText::OnEnabled() { Listen<&UIScoreText::UpdateScoreUI>(UIManager::OnUpdatedScoreUI); }

void UIScoreText::UpdateScoreUI(const std::string& text, float /*scoreValue*/) {
  if (m_scoreValueText) m_scoreValueText->SetText(text);
}

}  // namespace game
