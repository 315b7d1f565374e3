/*
 * Copies what the frame would draw into members that outlive the call.
 */
#include "engine/render/NullRenderer.h"

#include "engine/ui/UISystem.h"

namespace engine {

void NullRenderer::Render(Scene& scene) {
  ++m_frames;
  m_renderList.Build(scene);
  m_uiListCount = 0;
  UISystem* ui = UISystem::Of(scene);
  if (!ui) return;
  const std::span<const UIDrawList> lists = ui->DrawLists();
  // Grown but never shrunk here; m_uiListCount tells how many entries belong to this frame.
  if (m_uiLists.size() < lists.size()) m_uiLists.resize(lists.size());
  for (std::size_t i = 0; i < lists.size(); ++i) m_uiLists[i] = lists[i];  // copies into the kept storage
  m_uiListCount = lists.size();
}

}  // namespace engine
