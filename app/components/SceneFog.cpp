#include "app/components/SceneFog.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace app {

void SceneFog::OnFrame() {
  const engine::SpriteRenderer* bank = m_fogBank.Get();
  engine::RenderSettings* settings = GetScene().GetSystem<engine::RenderSettings>();
  if (!bank || !settings) return;
  engine::Color color = bank->GetColor();
  color.a = 1.0f;  // the fog itself is opaque at its end distance
  settings->m_fogColor = color;
}

}  // namespace app
