/*
 * Switches the tutorial's images and labels on and off in step with the events it hears. HideAll
 * gives the starting state, and each later handler changes only the widgets of its own step, so
 * the steps rely on being raised in order: game start, displayed, finished.
 */
#include "game/ui/hud/TutorialFeedback.h"

#include "game/core/GameManager.h"
#include "game/ui/hud/TutorialTrigger.h"

namespace game {

namespace {
// Serves both images and labels; an unset reference is skipped, so a display may lack some of its
// widgets.
template <class Widget>
void SetShown(const engine::Ref<Widget>& widget, bool shown) {
  if (widget) widget->SetEnabled(shown);
}
}  // namespace

void TutorialFeedback::OnCreated() { HideAll(); }

void TutorialFeedback::OnEnabled() {
  // The overload without arguments is the game-start handler.
  Listen<static_cast<void (TutorialFeedback::*)()>(&TutorialFeedback::DisplayBlackBands)>(GameManager::OnGameStart);
  Listen<&TutorialFeedback::DisplayTuto>(TutorialTrigger::OnTutoDisplayed);
  Listen<&TutorialFeedback::DisplayFinishedTuto>(TutorialTrigger::OnTutoFinished);
}

void TutorialFeedback::HideAll() {
  DisplayBlackBands(false);
  SetShown(m_background, false);
  SetShown(m_tutoText, false);
  SetShown(m_finishedTutoText, false);
}

void TutorialFeedback::DisplayBlackBands(bool state) {
  SetShown(m_topBlackBand, state);
  SetShown(m_bottomBlackBand, state);
}

void TutorialFeedback::DisplayBlackBands() {
  // Only turns the bands on: where the tutorial was played they simply stay as HideAll left them.
  if (!TutorialTrigger::HasPlayedTuto()) DisplayBlackBands(true);
}

void TutorialFeedback::DisplayTuto() {
  SetShown(m_background, true);
  SetShown(m_tutoText, true);
}

void TutorialFeedback::DisplayFinishedTuto() {
  DisplayBlackBands(false);
  SetShown(m_background, false);
  SetShown(m_tutoText, false);
  SetShown(m_finishedTutoText, true);
  if (m_finishedTutoAnimator) m_finishedTutoAnimator->SetTrigger(m_animationSlideTrigger);
}

}  // namespace game
