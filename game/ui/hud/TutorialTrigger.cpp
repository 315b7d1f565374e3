/*
 * Runs the tutorial as a freeze that a tap ends. The time scale itself is the state: contact sets
 * it to 0, and a tap counts only while it is not above 0.
 */
#include "game/ui/hud/TutorialTrigger.h"

#include "engine/device/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameTags.h"
#include "game/player/Controller.h"

namespace game {

bool TutorialTrigger::HasPlayedTuto() { return engine::Preferences::Device().HasKey(GameTags::HAS_PLAYED_TUTO); }

void TutorialTrigger::OnEnabled() { Listen<&TutorialTrigger::TutorialStrike>(Controller::OnTap); }

void TutorialTrigger::OnFirstFrame() {
  if (HasPlayedTuto()) GetScene().Destroy(GetObject());
}

void TutorialTrigger::OnTriggerContact(engine::Collider& other) {
  if (other.GetObject().CompareTag(GameTags::ENEMY_TAG)) FreezeAndDisplayTuto();
}

void TutorialTrigger::FreezeAndDisplayTuto() {
  GetTime().SetTimeScale(0.0f);
  OnTutoDisplayed.Raise();
}

void TutorialTrigger::TutorialStrike(const engine::Vector3& /*cursorPos*/) {
  // Taps in normal play arrive here too and must not finish the tutorial.
  if (GetTime().TimeScale() > 0.0f) return;
  // Written before the event, so a listener that asks HasPlayedTuto while handling it already gets
  // true.
  engine::Preferences::Device().SetString(GameTags::HAS_PLAYED_TUTO, "1");
  OnTutoFinished.Raise();
  UnfreezeAndDestroy();
}

void TutorialTrigger::UnfreezeAndDestroy() {
  GetTime().SetTimeScale(1.0f);
  GetScene().Destroy(GetObject());
}

}  // namespace game
