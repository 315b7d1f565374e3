#pragma once
// The one registry of pools and the only way gameplay takes pooled instances: SpawnPooledObject
// finds the first pool holding that very template, takes a free instance (activated there, so its
// enabling runs where it last was) and then places it. Pools are the Pool components on this object
// and its active descendants when the registry is created; they are filled on its first frame.
// Raises and hears no events.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/world/Pool.h"

namespace game {

class PoolManager : public engine::Component {
public:
  static inline PoolManager* instance = nullptr;

  void RetreivePoolsInChildren();  // replaces m_list, depth first in scene order
  void InitPoolList();             // fills every pool of m_list with its m_amount instances
  // Nothing happens for a template no pool holds, or when its pool is exhausted and may not grow.
  void SpawnPooledObject(const engine::Template* prefabReference, const engine::Vector3& spawnPosition,
                         const engine::Quaternion& spawnRotation);
  // Every pool holding oldPrefabReference swaps to the new template (see Pool::SwapReference).
  void SwitchPooledObject(const engine::Template* oldPrefabReference,
                          const engine::Ref<const engine::Template>& newPrefabReference);

  const std::vector<engine::Ref<Pool>>& Pools() const { return m_list; }

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

private:
  std::vector<engine::Ref<Pool>> m_list;
};

}  // namespace game
