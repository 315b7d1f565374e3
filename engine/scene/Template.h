#pragma once
// Template: a named, authored recipe that builds an object tree under a given root. It is never a
// live object itself; Scene::Instantiate builds a fresh instance from it, and pools tell templates
// apart by identity.
#include <functional>
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class SceneObject;

class Template : public Object {
public:
  using Builder = std::function<void(SceneObject& root)>;

  Template(std::string name, Builder builder) : Object(std::move(name)), m_builder(std::move(builder)) {}

  // Fills the (still inactive) root: components, children, their values.
  void Build(SceneObject& root) const {
    if (m_builder) m_builder(root);
  }

private:
  Builder m_builder;
};

}  // namespace engine
