/*
 * Builds the advert overlay once and then keeps it in step with the scene's SimulatedAdvertService
 * by polling. OnFrame compares the service's state with m_shown and calls Show only on a change;
 * between changes it updates the countdown and the Skip button. Show also ducks and restores the
 * listener volume, so its calls must alternate between true and false. A click on Skip only asks
 * the service to skip: the card goes when a later poll finds that the advert is over.
 */
#include "app/components/AdvertScreen.h"

#include <cmath>
#include <string>

#include "app/components/ButtonBinding.h"
#include "engine/ads/SimulatedAdvertService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIBuilder.h"

namespace app {

namespace {
engine::Label& CentredLabel(engine::SceneObject& parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                            const char* text, float fontSize, bool bold) {
  engine::Label& label = engine::UIBuilder::CreateLabel(parent, name, engine::RectLayout::Centered(size, position), text, fontSize);
  label.SetBold(bold);
  label.SetAlignment(engine::Label::HorizontalAlignment::CENTER, engine::Label::VerticalAlignment::MIDDLE);
  // Labels let presses through, so they do not take one meant for what lies beneath them.
  label.m_raycastTarget = false;
  return label;
}
}  // namespace

AdvertScreen& AdvertScreen::Build(engine::Scene& scene) {
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "AdvertCanvas", SORT_ORDER);
  engine::SceneObject& root = canvas.GetObject();
  // The component sits on the canvas's object, not on the card, so hiding the card leaves the
  // component's own object active to notice the next advert.
  auto& screen = root.AddComponent<AdvertScreen>();
  // The card takes every press, so nothing under it hears one while the advert shows; it bleeds to
  // the screen's edges, so a landscape window shows the advert full-screen too, not a portrait column.
  engine::Image& card =
      engine::UIBuilder::CreateImage(root, "AdvertCard", engine::RectLayout::Stretch(), engine::Color{0.06f, 0.07f, 0.1f, 1.0f});
  card.m_raycastTarget = true;
  card.SetBleeds(true);
  engine::SceneObject& face = card.GetObject();
  CentredLabel(face, "AdvertTitle", {0.0f, 420.0f}, {1000.0f, 140.0f}, "Advert", 96.0f, true);
  CentredLabel(face, "AdvertNote", {0.0f, 260.0f}, {1000.0f, 100.0f}, "Your reward comes at the end", 48.0f, false);
  screen.m_countdown = CentredLabel(face, "AdvertCountdown", {0.0f, -20.0f}, {600.0f, 320.0f}, "", 260.0f, true);
  engine::Button& skip = engine::UIBuilder::CreateButton(face, "AdvertSkipButton", engine::RectLayout::Centered({420.0f, 150.0f}, {0.0f, -560.0f}),
                                                        "Skip", engine::Color{0.93f, 0.55f, 0.16f, 1.0f});
  skip.GetObject().GetComponent<engine::Image>()->SetCornerRadius(40.0f);
  if (engine::SceneObject* caption = skip.GetObject().FindChild("Caption")) {
    engine::Label& text = *caption->GetComponent<engine::Label>();
    text.SetFontSize(64.0f);
    text.SetBold(true);
  }
  // The listener holds a Ref and looks the screen up at each click, so a click does nothing once
  // the Ref no longer leads to one.
  const engine::Ref<AdvertScreen> target = screen;
  ButtonBinding::Bind(skip.GetObject(), ButtonBinding::Feedback::CANCEL, [target] {
    if (AdvertScreen* shown = target.Get()) shown->SkipClicked();
  });
  screen.m_skipButton = skip.GetObject();
  screen.m_card = face;
  // Starts hidden to agree with m_shown being false; the first advert then counts as a change.
  face.SetActive(false);
  return screen;
}

void AdvertScreen::OnFrame() {
  const auto* service = GetScene().GetSystem<engine::SimulatedAdvertService>();
  const bool showing = service && service->IsShowing();
  if (showing != m_shown) Show(showing);
  if (!showing) return;
  // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1: the figure does not reach 0 while
  // time remains.
  const int seconds = static_cast<int>(std::ceil(service->SecondsLeft()));
  if (seconds != m_secondsShown && m_countdown) {
    m_secondsShown = seconds;
    m_countdown->SetText(std::to_string(seconds));
  }
  if (m_skipButton && m_skipButton->ActiveSelf() != service->CanSkip()) m_skipButton->SetActive(service->CanSkip());
}

// No more polling can be counted on once disabled, so an advert still on show is put away here;
// otherwise the volume would stay ducked.
void AdvertScreen::OnDisabled() {
  if (m_shown) Show(false);
}

// Calling this with true twice running would save the ducked volume as the one to restore: 0.8 is
// ducked to 0.2, then 0.2 would be saved and ducked to 0.05.
void AdvertScreen::Show(bool shown) {
  m_shown = shown;
  // No countdown figure equals -1, so the next advert writes its label even if it starts at the
  // number last shown.
  m_secondsShown = -1;
  if (m_card) m_card->SetActive(shown);
  // Hidden on both changes; OnFrame brings it back as soon as the service allows a skip.
  if (m_skipButton) m_skipButton->SetActive(false);
  engine::AudioSystem* audio = GetScene().GetSystem<engine::AudioSystem>();
  if (!audio) return;
  if (shown) {
    m_savedVolume = audio->ListenerVolume();
    audio->SetListenerVolume(m_savedVolume * DUCKED_VOLUME);
  } else {
    audio->SetListenerVolume(m_savedVolume);
  }
}

void AdvertScreen::SkipClicked() {
  if (auto* service = GetScene().GetSystem<engine::SimulatedAdvertService>()) service->Skip();
}

}  // namespace app
