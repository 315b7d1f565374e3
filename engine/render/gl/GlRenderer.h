#pragma once
// GlRenderer: the OpenGL backend as one piece: the scene's render list drawn by the scene renderer,
// then the UI's draw lists by the UI renderer over it, into the current context's default
// framebuffer, with the frame's counts. It lives as long as the
// window's context, across scene loads. ReadPixels reads the drawn frame (before the swap) as
// rows of RGBA bytes, top row first.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/render/gl/GlSceneRenderer.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/GlStats.h"
#include "engine/render/gl/GlUiRenderer.h"

namespace engine {
class Scene;
}

namespace engine::gl {

class GlRenderer {
public:
  // Makes every GL object the game needs; false with the reason in `error`.
  bool Create(const FontFiles& fonts, std::string& error);
  void DrawFrame(const Scene& scene, int width, int height);
  const GlStats& LastStats() const { return m_stats; }
  const GlUiRenderer& Ui() const { return m_ui; }
  // The default framebuffer's pixels, `width` x `height`, top row first, 4 bytes each.
  static void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba);

private:
  RenderList m_list;  // this frame's
  GlSceneRenderer m_scene;
  GlUiRenderer m_ui;
  GlState m_state;  // the context's, as this frame has set it
  GlStats m_stats;
};

}  // namespace engine::gl
