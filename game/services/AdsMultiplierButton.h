#pragma once
// The game-over screen's advert button: each time the screen shows it, the button becomes
// interactable after m_delayToActivateButton seconds (or, with m_hideButton, its children are shown
// at once); a tap shows the rewarded video when one is ready and switches the button off, so one
// screen grants at most one reward; a video watched to the end asks for m_multiplier - 1 times the
// run's currency. Raises AdsUtility.OnAdMultiplierWatched. Hears AdsManager.OnRewardedAdsFinished.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"

namespace game {

class AdsMultiplierButton : public engine::Component {
public:
  void SwitchState(bool newState);
  void WatchAd();      // bound to the button's click
  void ApplyReward();  // on a rewarded video watched to the end

  bool IsActive() const;  // the button can be tapped now (interactable, or shown with m_hideButton)

  // Authored.
  engine::Ref<engine::SceneObject> m_button;  // the object carrying the button
  std::int32_t m_multiplier = 2;              // total currency factor after the video
  bool m_hideButton = false;                  // show and hide the children instead of (un)locking
  float m_delayToActivateButton = 1.0f;       // game seconds
  engine::Ref<engine::Button> m_buttonRef;    // found on m_button when created

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

private:
  engine::Routine DelayActivation();
  void SetChildrenActive(bool active);
  bool m_childrenShown = false;
};

}  // namespace game
