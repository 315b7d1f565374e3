#pragma once
// Turns authored screen nodes (ScreenNode) into scene objects with engine/ui widgets: a RectTransform
// on every object, then by kind an Image, a Label, a Button (an Image and a child "Caption" label),
// a Slider (a background and a child "Fill") or a ScrollRect (children under "Viewport/Content"),
// plus the node's layout group and height fitter. Objects take the nodes' names and activity; the
// named objects are listed in a ScreenObjects, so the screen builders can attach the game's
// components to them.
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/content/ScreenNode.h"
#include "engine/scene/SceneObject.h"

namespace app {

// The objects one widget tree was built into, by node name (names are unique within a tree).
class ScreenObjects {
public:
  void Add(const std::string& name, engine::SceneObject& object) { m_objects[name] = &object; }
  // The object of that name; the loader guarantees the names the game needs, so a miss is a fault of
  // the program: it throws std::logic_error naming it.
  engine::SceneObject& Object(std::string_view name) const;
  template <class T>
  T& Get(std::string_view name) const;  // the T on that object (std::logic_error without one)

private:
  std::unordered_map<std::string, engine::SceneObject*> m_objects;
};

class WidgetTreeBuilder {
public:
  // A new object for `node` (and its subtree) as the last child of `parent`.
  static engine::SceneObject& Build(const ScreenNode& node, engine::SceneObject& parent, ScreenObjects& named);
  // Equips `root` itself as `node` (a template's root, a canvas), then builds the node's children.
  static void BuildInto(const ScreenNode& node, engine::SceneObject& root, ScreenObjects& named);
};

template <class T>
T& ScreenObjects::Get(std::string_view name) const {
  if (T* component = Object(name).GetComponent<T>()) return *component;
  throw std::logic_error("screen object \"" + std::string(name) + "\" lacks the component the game needs");
}

}  // namespace app
