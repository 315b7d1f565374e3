/*
 * Routes spawn and switch requests to child pools by comparing template addresses, so an equal but
 * separate template does not match. The pool list is gathered at creation and filled on the first
 * frame, and a request that matches no pool does nothing.
 */
#include "game/world/PoolManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

void PoolManager::OnCreated() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    GetScene().Destroy(*this);  // the component only; its object and pools stay
  }
  RetreivePoolsInChildren();
}

void PoolManager::OnDestroyed() {
  // Only the registered instance clears the pointer; a duplicate's end leaves it alone.
  if (instance == this) instance = nullptr;
}

// A second registry destroys itself when created, so it is never enabled and never fills its pools.
void PoolManager::OnFirstFrame() {
  InitPoolList();
}

void PoolManager::RetreivePoolsInChildren() {
  std::vector<Pool*> found;
  GetObject().GetComponentsInChildren<Pool>(found);
  // The plain pointers become references that can turn empty, which is why the loops over this
  // list test each entry.
  m_list.assign(found.begin(), found.end());
}

void PoolManager::InitPoolList() {
  for (const auto& pool : m_list) {
    if (pool) pool->Populate();
  }
}

void PoolManager::SpawnPooledObject(const engine::Template* prefabReference, const engine::Vector3& spawnPosition,
                                    const engine::Quaternion& spawnRotation) {
  if (!prefabReference) return;
  for (const auto& pool : m_list) {
    if (!pool || pool->PrefabReference().Get() != prefabReference) continue;
    engine::SceneObject* spawned = pool->GetPooledObject();
    // The first matching pool decides: when it is exhausted, later pools with the same template
    // are not tried.
    if (!spawned) return;
    engine::Transform& transform = spawned->GetTransform();
    transform.SetPosition(spawnPosition);
    transform.SetRotation(spawnRotation);
    return;
  }
}

void PoolManager::SwitchPooledObject(const engine::Template* oldPrefabReference,
                                     const engine::Ref<const engine::Template>& newPrefabReference) {
  if (!oldPrefabReference) return;
  for (const auto& pool : m_list) {
    // Unlike spawning, this goes on after a match, so all pools that use the old template are
    // switched.
    if (pool && pool->PrefabReference().Get() == oldPrefabReference) pool->SwapReference(newPrefabReference);
  }
}

}  // namespace game
