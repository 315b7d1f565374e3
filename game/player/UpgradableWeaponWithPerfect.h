#pragma once
// The weapon with its hit zone and nested perfect zone. OnEnemyStruck names each object a strike
// finds, with true when it was in the perfect zone; every active enemy hears it and only the named
// one dies. The weapon itself comes with the combat work.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class UpgradableWeaponWithPerfect : public engine::Component {
public:
  // (struck object, isPerfect); the object is borrowed for the call only.
  static inline engine::Event<engine::SceneObject&, bool> OnEnemyStruck;
};

}  // namespace game
