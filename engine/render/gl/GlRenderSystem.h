#pragma once
// GlRenderSystem: the scene system that draws the scene at the frame's render moment through the
// window's GlRenderer, at the drawable size the front end sets. The renderer outlives the scene.
#include "engine/scene/SceneSystem.h"

namespace engine::gl {

class GlRenderer;

class GlRenderSystem : public SceneSystem {
public:
  explicit GlRenderSystem(GlRenderer& renderer) : m_renderer(renderer) {}
  void SetDrawableSize(int width, int height) {
    m_width = width;
    m_height = height;
  }
  void Render(Scene& scene) override;

private:
  GlRenderer& m_renderer;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace engine::gl
