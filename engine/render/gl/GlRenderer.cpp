#include "engine/render/gl/GlRenderer.h"

#include <algorithm>

namespace engine::gl {

bool GlRenderer::Create(const FontFiles& fonts, std::string& error) {
  return m_scene.Create(error) && m_ui.Create(fonts, error);
}

void GlRenderer::DrawFrame(const Scene& scene, int width, int height) {
  m_stats.Reset();
  m_state.Forget();  // the context was someone else's between frames
  m_list.Build(scene, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f);
  m_scene.Draw(m_list, width, height, m_state, m_stats);
  m_ui.Draw(scene, width, height, m_state, m_stats);
  m_stats.stateChanges = m_state.Changes();
}

void GlRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  rgba.resize(row * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // OpenGL's first row is the bottom one.
  for (int y = 0; y < height / 2; ++y) {
    // With height 5, rows 0 and 1 trade places with 4 and 3; row 2 stays.
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
  }
}

}  // namespace engine::gl
