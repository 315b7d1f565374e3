#include "game/player/CloakLook.h"

#include <algorithm>

#include "game/progression/BuyableObjectData.h"
#include "game/progression/GameStateManager.h"

namespace game {

void CloakLook::OnEnabled() { GameStateManager::OnEquippedItem.Subscribe<&CloakLook::Wear>(this); }

void CloakLook::OnDisabled() { GameStateManager::OnEquippedItem.Unsubscribe<&CloakLook::Wear>(this); }

void CloakLook::Wear(const BuyableObjectData* item) {
  engine::Material* material = m_cloakMaterial.Get();
  if (!item || !material || std::find(m_cloaks.begin(), m_cloaks.end(), item) == m_cloaks.end()) return;
  material->SetMainColor(item->m_mainColor);
}

}  // namespace game
