#pragma once
// The hit-zone marker of the earlier weapon UpgradableWeapon, which has no perfect zone: it slashes
// on a successful strike, plays the recovery animation after a missed one and returns to idle when
// that weapon is re-armed, the player is hit or the run ends.
// Hears UpgradableWeapon's successful and missed feedback and OnRecoveryTimeOver, plus what
// HitZoneFeedbackBase hears.
#include "game/player/HitZoneFeedbackBase.h"

namespace game {

class HitZoneFeedbackHandler : public HitZoneFeedbackBase {
protected:
  void OnEnabled() override;
};

}  // namespace game
