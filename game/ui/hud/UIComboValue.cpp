/*
 * Writes relayed combo counts into a label, filtering out low ones: after 2 and 3, a count of 0
 * fails the test and the label still reads 3.
 */
#include "game/ui/hud/UIComboValue.h"

#include "engine/scene/SceneObject.h"
#include "game/core/NumberText.h"
#include "game/ui/hud/UIManager.h"

namespace game {

void UIComboValue::OnEnabled() { Listen<&UIComboValue::UpdateComboUI>(UIManager::OnUpdatedComboValue); }

void UIComboValue::OnFirstFrame() {
  if (auto* own = GetObject().GetComponent<engine::Label>()) m_comboValueText = own;
}

void UIComboValue::UpdateComboUI(const std::string& /*text*/, float comboValue) {
  if (comboValue > 1.0f) NumberText::ShowGeneral(m_comboValueText.Get(), comboValue);
}

}  // namespace game
