#pragma once
// The character's cloak wears the colour of the cloak equipped in the shop: whenever an item of the
// cloak category is equipped (at load, for what the save says, and on each choice in the shop), the
// cloak's material takes the item's main colour. Other items are not its business.
// Hears GameStateManager.OnEquippedItem. Raises nothing.
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class BuyableObjectData;

class CloakLook : public engine::Component {
public:
  void Wear(const BuyableObjectData* item);  // nothing for an item that is no cloak

  // Authored.
  engine::Ref<engine::Material> m_cloakMaterial;
  std::vector<const BuyableObjectData*> m_cloaks;  // the cloak category's items

protected:
  void OnEnabled() override;
};

}  // namespace game
