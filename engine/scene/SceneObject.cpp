/*
 * Holds the tree links and flags of an object and reports their changes to the scene, which runs
 * the lifecycle calls. The node is updated first and the scene told second, because the scene's
 * checks read the new state back through ActiveInHierarchy.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : Object(std::move(name)), m_scene(scene) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "layers are 0-31");
  // Without assertions an out-of-range layer moves to the nearest end: 40 becomes 31, -1 becomes
  // 0.
  const int clamped = std::clamp(layer, 0, 31);
  if (clamped == m_layer) return;
  m_layer = clamped;
  m_transform.NotifyObservers();  // the physics world filters by layer
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* object = this; object; object = object->m_parent) {
    if (!object->m_activeSelf) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  const bool parentActive = !m_parent || m_parent->ActiveInHierarchy();
  m_activeSelf = active;
  // Here the change has no effect in the scene yet, so only the flag is kept.
  if (!parentActive || !m_scene.m_loaded || m_scene.m_tearingDown) return;
  if (active) {
    m_scene.ActivateSubtree(*this);
  } else {
    m_scene.DeactivateSubtree(*this);
  }
  m_scene.BumpTransformEpoch();  // colliders appear or vanish for queries
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  // IsChildOf counts the object itself, so self-parenting is refused too.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("SceneObject::SetParent: an object cannot become a child of its own descendant", this);
    return;
  }
  // State and pose are read before the links change, as afterwards they would come through the new
  // parent.
  const bool wasActive = ActiveInHierarchy();
  const Vector3 worldPosition = m_transform.Position();
  const Quaternion worldRotation = m_transform.Rotation();

  auto& oldSiblings = m_parent ? m_parent->m_children : m_scene.m_roots;
  std::erase(oldSiblings, this);
  m_parent = parent;
  (parent ? parent->m_children : m_scene.m_roots).push_back(this);
  m_transform.Invalidate();  // the world values now come through other parents

  if (worldPositionStays) m_transform.SetPositionAndRotation(worldPosition, worldRotation);
  m_scene.BumpTransformEpoch();

  const bool isActive = ActiveInHierarchy();
  // Moving between two active parents, or two inactive ones, triggers no lifecycle calls.
  if (!m_scene.m_loaded || m_scene.m_tearingDown || wasActive == isActive) return;
  if (isActive) {
    m_scene.ActivateSubtree(*this);
  } else {
    m_scene.DeactivateSubtree(*this);
  }
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (SceneObject* child : m_children) {
    if (child->GetName() == name) return child;
  }
  return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* object = this; object; object = object->m_parent) {
    if (object == &ancestor) return true;
  }
  return false;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& attached = *component;
  // Must precede RegisterComponent, which may run OnCreated at once, and that reaches the scene
  // through m_object.
  attached.m_object = this;
  m_components.push_back(std::move(component));
  m_scene.RegisterComponent(attached);
}

}  // namespace engine
