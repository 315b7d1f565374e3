#pragma once
// The plain pooled-object marker: something else (its spawner, a routine) returns it to its pool by
// calling ReturnToPool. Raises and hears no events.
#include "engine/scene/Component.h"
#include "game/world/IPoolable.h"

namespace game {

class PoolableObject : public engine::Component, public IPoolable {
public:
  void ReturnToPool() override;
};

}  // namespace game
