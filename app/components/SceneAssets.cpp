/*
 * Creates each asset on the heap and keeps it behind a unique_ptr, so the reference handed back
 * stays valid while the vectors grow, until the component is destroyed.
 */
#include "app/components/SceneAssets.h"

namespace app {

const engine::Template& SceneAssets::AddTemplate(std::string name, engine::Template::Builder builder) {
  m_templates.push_back(std::make_unique<engine::Template>(std::move(name), std::move(builder)));
  return *m_templates.back();
}

engine::AnimatorController& SceneAssets::AddController(std::string name) {
  m_controllers.push_back(std::make_unique<engine::AnimatorController>(std::move(name)));
  return *m_controllers.back();
}

engine::Material& SceneAssets::AddMaterial(std::string name, std::string shader) {
  m_materials.push_back(std::make_unique<engine::Material>(std::move(name), std::move(shader)));
  return *m_materials.back();
}

}  // namespace app
