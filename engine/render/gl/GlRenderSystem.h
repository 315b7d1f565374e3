#pragma once
// GlRenderSystem: the scene system that draws the scene at the frame's render moment through the
// window's GlRenderer, at the drawable size the front end sets, on the frames the front end shows
// (all, unless it says otherwise). The renderer outlives the scene.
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
  // false: the frames run without being drawn (a front end that shows only some of them); the
  // renderer keeps nothing of one frame for the next, so a frame drawn after skipped ones is the same.
  void SetDrawing(bool drawing) { m_drawing = drawing; }
  void Render(Scene& scene) override;

private:
  GlRenderer& m_renderer;
  int m_width = 0;
  int m_height = 0;
  bool m_drawing = true;
};

}  // namespace engine::gl
