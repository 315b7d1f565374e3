/*
 * Reads each instance's active state as its free or in-use mark, so an instance comes back by
 * being deactivated, with no call to the pool. Expansion appends to the same list that the lookup
 * scans from the front.
 */
#include "game/world/Pool.h"

#include <cstdlib>

#include "engine/scene/Scene.h"

namespace game {

void Pool::OnCreated() {
  // Done before the reserve, where a negative amount would convert to a huge size.
  m_amount = std::abs(m_amount);
  m_pooledObjects.reserve(static_cast<std::size_t>(m_amount));
}

engine::SceneObject* Pool::AddNewPooledInstance(bool isActive) {
  const engine::Template* recipe = m_prefabToPool.Get();
  if (!recipe) return nullptr;
  engine::SceneObject& instance = GetScene().Instantiate(*recipe, &GetObject(), false);
  m_pooledObjects.emplace_back(instance);
  // Activated only once it is listed, so that its enabling already sees it as a pool member.
  if (isActive) instance.SetActive(true);
  return &instance;
}

void Pool::Populate() {
  for (std::int32_t i = 0; i < m_amount; ++i) AddNewPooledInstance(false);
}

engine::SceneObject* Pool::GetPooledObject() {
  for (const auto& pooled : m_pooledObjects) {
    engine::SceneObject* instance = pooled.Get();
    // Destruction waits for the end of the frame, so an inactive instance already due for it must
    // not be handed out.
    if (instance && !instance->IsDestroyPending() && !instance->ActiveInHierarchy()) {
      ++m_handedOut;
      instance->SetActive(true);
      return instance;
    }
  }
  if (!m_canExpand) return nullptr;
  engine::SceneObject* added = AddNewPooledInstance(true);
  if (added) ++m_handedOut;
  return added;
}

void Pool::Clean() {
  for (const auto& pooled : m_pooledObjects) {
    if (pooled) GetScene().Destroy(*pooled);
  }
  m_pooledObjects.clear();
}

void Pool::SwapReference(const engine::Ref<const engine::Template>& newPrefabReference) {
  if (!newPrefabReference) return;
  // Set before Populate, which clones whatever template is stored here.
  m_prefabToPool = newPrefabReference;
  Clean();
  Populate();
}

}  // namespace game
