/*
 * Filters equipped items through the authored cloak list and recolours the material on a match.
 */
#include "game/player/CloakLook.h"

#include <algorithm>

#include "game/progression/BuyableObjectData.h"
#include "game/progression/GameStateManager.h"

namespace game {

void CloakLook::OnEnabled() { Listen<&CloakLook::Wear>(GameStateManager::OnEquippedItem); }

void CloakLook::Wear(const BuyableObjectData* item) {
  engine::Material* material = m_cloakMaterial.Get();
  // Items match by address, so a copy of a listed cloak changes nothing.
  if (!item || !material || std::find(m_cloaks.begin(), m_cloaks.end(), item) == m_cloaks.end()) return;
  material->SetMainColor(item->m_mainColor);
}

}  // namespace game
