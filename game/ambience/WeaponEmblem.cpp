/*
 * Swaps one instantiated model each time a weapon model is equipped.
 */
#include "game/ambience/WeaponEmblem.h"

#include <typeinfo>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/WeaponModelData.h"

namespace game {

void WeaponEmblem::OnEnabled() { Listen<&WeaponEmblem::Show>(GameStateManager::OnEquippedItem); }

void WeaponEmblem::Show(const BuyableObjectData* item) {
  // The exact kind, as the weapon itself takes it.
  if (!item || typeid(*item) != typeid(WeaponModelData)) return;
  // The cast itself is unchecked and relies on the exact typeid match above.
  const auto& model = static_cast<const WeaponModelData&>(*item);
  if (m_shown) GetScene().Destroy(*m_shown);
  // Cleared even when the new item has no model, so Shown() then returns null.
  m_shown.Reset();
  if (model.m_weaponModel) m_shown = GetScene().Instantiate(*model.m_weaponModel, m_holder.Get());
}

}  // namespace game
