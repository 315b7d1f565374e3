#pragma once
// The authored assets of one scene that no data file holds: the templates of its pooled and
// instantiated objects, the animation state machines and the materials. The component is the scene's first, so
// they live exactly as long as the scene; everything else refers to them by Ref or by the pointer a
// Template builder captured. Raises and hears nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace app {

class SceneAssets : public engine::Component {
public:
  const engine::Template& AddTemplate(std::string name, engine::Template::Builder builder);
  engine::AnimatorController& AddController(std::string name);  // fill it before the scene loads
  engine::Material& AddMaterial(std::string name, std::string shader = engine::Material::DEFAULT_SHADER);
  // Any other authored asset (a level list...), made here and kept for the scene's life.
  template <class Asset>
  Asset& AddAsset(std::string name) {
    auto asset = std::make_unique<Asset>(std::move(name));
    Asset& added = *asset;
    m_assets.push_back(std::move(asset));
    return added;
  }

private:
  std::vector<std::unique_ptr<engine::Template>> m_templates;
  std::vector<std::unique_ptr<engine::AnimatorController>> m_controllers;
  std::vector<std::unique_ptr<engine::Material>> m_materials;
  std::vector<std::unique_ptr<engine::Object>> m_assets;
};

}  // namespace app
