/*
 * Builds a hidden plate with a caption and shows it for a while after a refused purchase. One
 * field, m_shownAt, carries the state: the event handler stamps it with real time, and the frame
 * step clears it and hides the plate once enough has passed. The component sits on the holder, not
 * on the plate, so switching the plate off does not switch off the listener.
 */
#include "app/components/CoinsNotice.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIBuilder.h"
#include "game/economy/CurrencyManager.h"

namespace app {

CoinsNotice& CoinsNotice::Build(engine::SceneObject& canvas) {
  engine::SceneObject& holder = canvas.GetScene().CreateObject("CoinsNotice", &canvas);
  engine::UIBuilder::AddRect(holder);
  auto& notice = holder.AddComponent<CoinsNotice>();
  engine::Image& plate = engine::UIBuilder::CreateImage(holder, "CoinsNote", engine::RectLayout::Centered({760.0f, 150.0f}, {0.0f, 260.0f}),
                                                        engine::Color{0.55f, 0.1f, 0.1f, 0.95f});
  plate.SetCornerRadius(40.0f);
  plate.m_raycastTarget = false;
  engine::Label& caption = engine::UIBuilder::CreateLabel(plate.GetObject(), "CoinsNoteText", engine::RectLayout::Stretch(), TEXT, 60.0f);
  caption.SetBold(true);
  caption.SetAlignment(engine::Label::HorizontalAlignment::CENTER, engine::Label::VerticalAlignment::MIDDLE);
  caption.m_raycastTarget = false;
  plate.GetObject().SetActive(false);
  notice.m_note = plate.GetObject();
  return notice;
}

void CoinsNotice::OnEnabled() { Listen<&CoinsNotice::NotEnough>(game::CurrencyManager::OnNotEnoughMoneyToBuy); }

void CoinsNotice::OnDisabled() {
  if (engine::SceneObject* note = m_note.Get()) note->SetActive(false);
  // Drops a running countdown too, so that a menu opened again does not start from an old stamp.
  m_shownAt = -1.0;
}

void CoinsNotice::NotEnough() {
  m_shownAt = GetTime().RealTime();
  if (engine::SceneObject* note = m_note.Get()) note->SetActive(true);
}

void CoinsNotice::OnFrame() {
  // A tap at 10.0 s hides the note on the first frame at 11.5 s or later; another tap at 11.0 s
  // moves that to 12.5 s.
  if (m_shownAt < 0.0 || GetTime().RealTime() - m_shownAt < SECONDS) return;
  m_shownAt = -1.0;
  if (engine::SceneObject* note = m_note.Get()) note->SetActive(false);
}

}  // namespace app
