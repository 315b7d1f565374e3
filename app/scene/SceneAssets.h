#pragma once
// The authored assets of one scene that no data file holds: the templates of its pooled and
// instantiated objects and the animation state machines. The component is the scene's first, so
// they live exactly as long as the scene; everything else refers to them by Ref or by the pointer a
// Template builder captured. Raises and hears nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace app {

class SceneAssets : public engine::Component {
public:
  const engine::Template& AddTemplate(std::string name, engine::Template::Builder builder);
  engine::AnimatorController& AddController(std::string name);  // fill it before the scene loads

  std::size_t TemplateCount() const { return m_templates.size(); }

private:
  std::vector<std::unique_ptr<engine::Template>> m_templates;
  std::vector<std::unique_ptr<engine::AnimatorController>> m_controllers;
};

}  // namespace app
