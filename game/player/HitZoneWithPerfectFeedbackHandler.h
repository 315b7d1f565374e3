#pragma once
// The hit-zone marker of the live weapon, on the hit-zone template: it slashes on a successful or
// perfect strike, plays the slow recovery animation (lasting the recovery time) after a missed one,
// and returns to idle when the weapon is re-armed, the player is hit or the run ends. It also carries
// the two size references from which the weapon reads its hit zone and perfect zone.
// Hears UpgradableWeaponWithPerfect's successful, perfect and missed feedback and OnRecoveryTimeOver,
// plus what HitZoneFeedbackBase hears.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/player/HitZoneFeedbackBase.h"

namespace game {

class HitZoneWithPerfectFeedbackHandler : public HitZoneFeedbackBase {
public:
  const engine::Ref<engine::SceneObject>& PerfectHitboxSizeReference() const { return m_perfectHitboxSizeReference; }

  // Authored value: whose world box is the perfect zone (not checked: a marker may have none).
  engine::Ref<engine::SceneObject> m_perfectHitboxSizeReference;

protected:
  void OnEnabled() override;
};

}  // namespace game
