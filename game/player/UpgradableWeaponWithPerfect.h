#pragma once
// The weapon with its hit zone and nested perfect zone. Each strike is announced on the strike
// family of events (logic: sound, combo) and on the feedback family (visuals). OnEnemyStruck names
// each object a strike finds, with true when it was in the perfect zone; every active enemy hears it
// and only the named one dies. The weapon itself comes with the combat work.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class UpgradableWeaponWithPerfect : public engine::Component {
public:
  using WeaponStrikeEvent = engine::Event<>;
  using WeaponFeedbackEvent = engine::Event<>;

  static inline WeaponStrikeEvent OnStrike;
  static inline WeaponFeedbackEvent OnStrikeFeedback;
  static inline WeaponStrikeEvent OnSuccessfulStrike;
  static inline WeaponFeedbackEvent OnSuccessfulStrikeFeedback;
  static inline WeaponStrikeEvent OnPerfectStrike;
  static inline WeaponFeedbackEvent OnPerfectStrikeFeedback;
  static inline WeaponStrikeEvent OnMissedStrike;
  static inline WeaponFeedbackEvent OnMissedStrikeFeedback;
  static inline WeaponStrikeEvent OnRecoveryTimeOver;
  // (struck object, isPerfect); the object is borrowed for the call only.
  static inline engine::Event<engine::SceneObject&, bool> OnEnemyStruck;
};

}  // namespace game
