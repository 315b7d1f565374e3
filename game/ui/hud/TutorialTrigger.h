#pragma once
// The tutorial's logic: a trigger volume on the enemies' path. On a device that has not played the
// tutorial, the first enemy to enter it freezes game time (time scale 0, OnTutoDisplayed); the next
// tap writes the preference "HasPlayedTuto" (its presence alone counts), raises OnTutoFinished,
// restores the time scale to 1 and destroys the trigger. Where the tutorial was played, the trigger
// destroys itself on its first frame. Hears Controller.OnTap.
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

class TutorialTrigger : public engine::Component {
public:
  static inline engine::Event<> OnTutoDisplayed;  // game time was frozen for the tutorial
  static inline engine::Event<> OnTutoFinished;

  static bool HasPlayedTuto();  // the device preference exists, whatever its value

  void TutorialStrike(const engine::Vector3& cursorPos);  // ends a frozen tutorial; the position is not used
  void FreezeAndDisplayTuto();
  void UnfreezeAndDestroy();

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnTriggerContact(engine::Collider& other) override;
};

}  // namespace game
