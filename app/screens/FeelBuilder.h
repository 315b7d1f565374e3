#pragma once
// The screen-side of a strike's feel: a canvas under the HUD with the kill's white flash, the hit's
// red edges and the perfect kill's floating "Perfect!", none of them taking the pointer, and the
// StrikeFeel that drives them, the camera's shake and the zone's red mark on a miss.
#include "app/components/SceneHandles.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

namespace app {

class FeelBuilder {
public:
  static constexpr const char* CANVAS_NAME = "FeelCanvas";
  static constexpr int SORT_ORDER = -1;  // under the HUD, over the scene

  // After the camera is built (handles.camera); `zoneMark`: the hit zone's mark material.
  static void Build(engine::Scene& scene, engine::Material* zoneMark, SceneHandles& handles);
};

}  // namespace app
