/*
 * Freezes the scene by setting its time scale to 0 and shows a dark overlay, then puts the former
 * scale back. The component sits on the canvas root, which stays active, and only the shade below
 * it is switched on and off. Build leaves the shade hidden and the game running.
 */
#include "app/window/FocusPause.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIBuilder.h"

namespace app {

FocusPause& FocusPause::Build(engine::Scene& scene) {
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "PauseCanvas", SORT_ORDER);
  engine::SceneObject& root = canvas.GetObject();
  auto& pause = root.AddComponent<FocusPause>();
  engine::Image& shade =
      engine::UIBuilder::CreateImage(root, "PauseOverlay", engine::RectLayout::Stretch(), engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
  engine::Label& caption = engine::UIBuilder::CreateLabel(shade.GetObject(), "PauseCaption",
                                                          engine::RectLayout::Centered({1000.0f, 200.0f}), CAPTION, 72.0f);
  caption.SetBold(true);
  caption.SetAlignment(engine::Label::HorizontalAlignment::CENTER, engine::Label::VerticalAlignment::MIDDLE);
  caption.m_raycastTarget = false;
  shade.GetObject().SetActive(false);
  pause.m_overlay = shade.GetObject();
  return pause;
}

void FocusPause::Pause() {
  // A second Pause must not reach the save below. With a scale of 0.5, the first call saves 0.5
  // and sets 0; a second would save 0, and Resume would leave the game frozen.
  if (m_paused) return;
  m_paused = true;
  engine::Time& time = GetScene().GetTime();
  m_savedScale = time.TimeScale();
  time.SetTimeScale(0.0f);
  if (m_overlay) m_overlay->SetActive(true);
}

void FocusPause::Resume() {
  if (!m_paused) return;
  m_paused = false;
  GetScene().GetTime().SetTimeScale(m_savedScale);
  if (m_overlay) m_overlay->SetActive(false);
}

}  // namespace app
