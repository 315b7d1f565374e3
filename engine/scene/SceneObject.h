#pragma once
// SceneObject: a node of the scene with a name, a tag, a layer (0-31), its own active flag, a parent,
// ordered children, a Transform and ordered components. It is active in the scene when it and all of
// its parents are active. The Scene owns every object; objects own their components.
#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class Template;

class SceneObject : public Object {
public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  Scene& GetScene() const { return m_scene; }
  Transform& GetTransform() { return m_transform; }
  const Transform& GetTransform() const { return m_transform; }

  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return m_tag == tag; }
  int Layer() const { return m_layer; }
  void SetLayer(int layer);  // 0-31

  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const;
  // Activation creates and enables what becomes active in the subtree; deactivation disables it
  // and stops its routines, all inside this call.
  void SetActive(bool active);

  SceneObject* Parent() const { return m_parent; }
  // Moves the object under another parent (nullptr: a root). With worldPositionStays the world pose
  // is kept, otherwise the local one.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  const std::vector<SceneObject*>& Children() const { return m_children; }
  SceneObject* FindChild(const std::string& name) const;  // direct children only
  bool IsChildOf(const SceneObject& ancestor) const;      // true for the ancestor itself too

  // The template this object was instantiated from (roots of instances only), or nullptr.
  const Template* SourceTemplate() const { return m_sourceTemplate; }
  bool IsDestroyPending() const { return m_destroyPending; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  // Searches this object and its descendants, depth first; inactive ones only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
  friend class Scene;
  void AttachComponent(std::unique_ptr<Component> component);

  template <class T, class Visit>
  bool VisitDepthFirst(bool includeInactive, Visit&& visit) const;
  // The component as a T, or nullptr. A final class has no subclasses, so its type_info is the only
  // one that matches: comparing it costs less than a cast's walk of the class tree (a kill looks up
  // the bodies of its limbs, every walk of the UI the rectangles of its objects).
  template <class T>
  static T* As(Component* component);

  Scene& m_scene;
  Transform m_transform{*this};
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_destroyPending = false;
  SceneObject* m_parent = nullptr;
  std::vector<SceneObject*> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  const Template* m_sourceTemplate = nullptr;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Component types");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  AttachComponent(std::move(component));
  return added;
}

template <class T>
T* SceneObject::As(Component* component) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : m_components) {
    if (component->m_destroyPending) continue;
    if (T* found = As<T>(component.get())) return found;
  }
  return nullptr;
}

template <class T, class Visit>
bool SceneObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !ActiveInHierarchy()) return false;
  for (const auto& component : m_components) {
    if (component->m_destroyPending) continue;
    if (T* found = As<T>(component.get())) {
      if (visit(found)) return true;
    }
  }
  for (SceneObject* child : m_children) {
    if (child->VisitDepthFirst<T>(includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* result = nullptr;
  VisitDepthFirst<T>(includeInactive, [&result](T* found) {
    result = found;
    return true;
  });
  return result;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  VisitDepthFirst<T>(includeInactive, [&out](T* found) {
    out.push_back(found);
    return false;
  });
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* object = this; object; object = object->m_parent) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
