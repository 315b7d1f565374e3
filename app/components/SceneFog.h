#pragma once
// Keeps the scene's fog colour (RenderSettings) on the fog bank's sprite, which the day/night zoning
// blends, so the distance fades into the same colour as the bank. Raises and hears nothing.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace app {

class SceneFog : public engine::Component {
public:
  engine::Ref<engine::SpriteRenderer> m_fogBank;

protected:
  void OnFrame() override;
};

}  // namespace app
