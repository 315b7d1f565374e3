#pragma once
// NullRenderer: the renderer that draws nothing. At the render moment it records what a renderer is
// given to draw: the scene's render list and the UI's draw lists (with their commands, laid out by
// the UI's font metrics: FixedFontMetrics unless a backend handed in others). Tests read what is
// drawn from it without a GPU. Add it to the scene as a system; the recording is kept until the
// next frame's render moment, and reuses its storage (no allocation once warm). The UI lists'
// component pointers are not to be followed after the frame they were recorded in.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class NullRenderer : public SceneSystem {
public:
  void Render(Scene& scene) override;

  const RenderList& LastRenderList() const { return m_renderList; }
  std::span<const UIDrawList> LastUIDrawLists() const { return {m_uiLists.data(), m_uiListCount}; }
  std::uint64_t FramesRecorded() const { return m_frames; }

private:
  RenderList m_renderList;
  std::vector<UIDrawList> m_uiLists;
  std::size_t m_uiListCount = 0;
  std::uint64_t m_frames = 0;
};

}  // namespace engine
