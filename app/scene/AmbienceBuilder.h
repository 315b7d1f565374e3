#pragma once
// The scenery's look and what follows the day/night zoning: the seven live materials with their day
// and night references (scene assets), the ZoningManager, the sky and the distant forest, the fog
// (RenderSettings, kept on the fog bank's sprite), the night-only sprites and lights, the spinning
// decorations (one of them the title's emblem: the equipped weapon on a pedestal), and the camera
// with its shop zoom. The road's renderers take the live materials from
// RoadMaterials().
#include "app/content/Content.h"
#include "app/scene/RoadBuilder.h"
#include "app/components/SceneAssets.h"
#include "app/components/SceneHandles.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

namespace app {

class AmbienceBuilder {
public:
  AmbienceBuilder(SceneAssets& assets, const Content& content);  // the materials and the camera's zoom

  RoadBuilder::Materials RoadMaterials() const;

  // Everything else, in scene order at the point of the call; fills handles.zoningManager.
  void Build(engine::Scene& scene, SceneHandles& handles) const;

private:
  engine::Material* Live(const char* slot) const;
  // The title's emblem: the pedestal of models.json with the equipped weapon standing on it.
  void BuildEmblem(engine::SceneObject& emblem) const;

  const Content& m_content;
  engine::Material* m_live[Content::ZONING_SLOT_COUNT] = {};
  engine::Material* m_day[Content::ZONING_SLOT_COUNT] = {};
  engine::Material* m_night[Content::ZONING_SLOT_COUNT] = {};
  engine::Material* m_lanternGlow = nullptr;
  std::vector<engine::Material*> m_decorations;
  const engine::AnimatorController* m_zoom = nullptr;
};

}  // namespace app
