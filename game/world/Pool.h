#pragma once
// Holds the pre-made instances of one template as children of its own scene object. An instance is
// free while it is not active in the scene and in use while it is; the pool hands out the earliest
// free one, grows by one active instance when exhausted and allowed to, and never shrinks except in
// Clean. Raises and hears no events.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

class Pool : public engine::Component {
public:
  const engine::Ref<const engine::Template>& PrefabReference() const { return m_prefabToPool; }
  // The instances in creation order; an entry is empty once its instance was destroyed.
  const std::vector<engine::Ref<engine::SceneObject>>& PooledObjects() const { return m_pooledObjects; }

  // Clones the template under this pool's object; nullptr (and nothing made) without a template.
  engine::SceneObject* AddNewPooledInstance(bool isActive = false);
  void Populate();                           // m_amount inactive instances
  engine::SceneObject* GetPooledObject();    // activated instance, or nullptr when exhausted
  // Instances GetPooledObject handed out since the pool was made (a count of spawns, for studies).
  std::uint64_t HandedOut() const { return m_handedOut; }
  void Clean();                              // destroys every instance, in use or not (end of frame)
  // A missing template changes nothing; otherwise Clean, then m_amount new inactive instances.
  void SwapReference(const engine::Ref<const engine::Template>& newPrefabReference);

  // Authored values.
  engine::Ref<const engine::Template> m_prefabToPool;
  std::int32_t m_amount = 5;  // a negative value counts as its absolute value
  bool m_canExpand = true;

protected:
  void OnCreated() override;

private:
  std::vector<engine::Ref<engine::SceneObject>> m_pooledObjects;
  std::uint64_t m_handedOut = 0;
};

}  // namespace game
