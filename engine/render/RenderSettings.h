#pragma once
// The scene's render settings: the fog (on or off, colour, linear start and end distances) and the
// ambient light. A scene system, so that each scene has its own; reached with
// Scene::GetSystem<RenderSettings>(). Plain state for the backend.
#include "engine/math/Color.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class RenderSettings : public SceneSystem {
public:
  bool m_fog = true;
  Color m_fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  float m_fogStartDistance = 30.0f;  // world units from the camera
  float m_fogEndDistance = 150.0f;   // world units: fully fogged beyond
  Color m_ambientLight = {0.4f, 0.4f, 0.4f, 1.0f};
};

}  // namespace engine
