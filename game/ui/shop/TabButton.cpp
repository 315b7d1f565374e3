/*
 * Stores no selection: the tint comes from the authored flag on enabling, then from comparing each
 * raised object's address with the tab's own.
 */
#include "game/ui/shop/TabButton.h"

namespace game {

void TabButton::OnEnabled() {
  Listen<&TabButton::UpdateTab>(OnSelectedTab);
  // An earlier choice is forgotten here: enabling again restores the authored tint.
  if (m_isSelectedOnShow) {
    ApplySelectedStyle();
  } else {
    ApplyDefaultStyle();
  }
}

void TabButton::SelectTab() { OnSelectedTab.Raise(&GetObject()); }

void TabButton::UpdateTab(const engine::SceneObject* gameObject) {
  if (gameObject == &GetObject()) {
    ApplySelectedStyle();
  } else {
    ApplyDefaultStyle();
  }
}

void TabButton::ApplySelectedStyle() {
  if (m_tabImageRef) m_tabImageRef->SetColor(m_selectedColor);
}

void TabButton::ApplyDefaultStyle() {
  if (m_tabImageRef) m_tabImageRef->SetColor(m_defaultColor);
}

}  // namespace game
