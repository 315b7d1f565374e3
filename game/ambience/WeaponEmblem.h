#pragma once
// The title's emblem shows the weapon the character holds: whenever a weapon model is equipped (at
// load and from the shop) its model is made under the emblem's holder, in place of the last one.
// Other items are not its business. Hears GameStateManager.OnEquippedItem. Raises nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class BuyableObjectData;

class WeaponEmblem : public engine::Component {
public:
  void Show(const BuyableObjectData* item);

  engine::Ref<engine::SceneObject> m_holder;  // authored
  const engine::SceneObject* Shown() const { return m_shown.Get(); }

protected:
  void OnEnabled() override;

private:
  engine::Ref<engine::SceneObject> m_shown;
};

}  // namespace game
