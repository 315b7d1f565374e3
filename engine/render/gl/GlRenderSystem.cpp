#include "engine/render/gl/GlRenderSystem.h"

#include "engine/render/gl/GlRenderer.h"

namespace engine::gl {

void GlRenderSystem::Render(Scene& scene) {
  if (m_drawing) m_renderer.DrawFrame(scene, m_width, m_height);
}

}  // namespace engine::gl
