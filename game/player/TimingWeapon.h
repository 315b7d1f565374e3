#pragma once
// The earlier fixed-timing weapon, whose stats all come from one SimpleTimingWeaponData: a strike
// request waits the set-up time, announces the strike and whether its box query found anything,
// opens the hit box's collider for m_hitboxEnabledTime, then locks the weapon for the recovery time.
// Killing is left to what the open collider touches. Raises its own strike and feedback channels and
// OnAssignAnimator; hears TimingPlayer.OnStrike and Enemy.OnKilled (never raised by the game).
#include "engine/events/Event.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/progression/SimpleTimingWeaponData.h"

namespace game {

class TimingWeapon : public engine::Component {
public:
  using TimingWeaponStrikeEvent = engine::Event<>;
  // Carries the weapon's data asset, borrowed for the call only.
  using TimingWeaponStrikeFeedbackEvent = engine::Event<const SimpleTimingWeaponData*>;

  static inline TimingWeaponStrikeEvent OnStrike;
  static inline TimingWeaponStrikeEvent OnSuccessfulStrike;
  static inline TimingWeaponStrikeEvent OnMissedStrike;
  static inline TimingWeaponStrikeFeedbackEvent OnStrikeFeedback;
  static inline TimingWeaponStrikeFeedbackEvent OnSuccessfulStrikeFeedback;
  static inline TimingWeaponStrikeFeedbackEvent OnMissedStrikeFeedback;
  static inline engine::Event<const SimpleTimingWeaponData*> OnAssignAnimator;  // on the first frame

  void AttemptKill();           // a new strike when armed; a running strike is not stopped
  void CheckStrikeValidity();   // one box query of the hit box: the strike's class
  void ResetCooldown(engine::SceneObject& enemy);  // a kill: closes the hit box, then re-arms
  void ShowEnemyFx(engine::SceneObject& enemy);    // the effect of the data's weapon type
  void ChangeWeapon(const engine::Ref<const SimpleTimingWeaponData>& newTimingWeaponData);  // data and model

  bool CanStrike() const { return m_canStrike; }
  const engine::Ref<engine::BoxCollider>& HitboxCollider() const { return m_hitboxCollider; }
  const engine::Ref<engine::SceneObject>& WeaponModel() const { return m_weaponModel; }

  // Authored values.
  engine::Ref<const SimpleTimingWeaponData> m_simpleTimingWeaponData;
  engine::Ref<const engine::Template> m_unitaryHitbox;  // carries a box collider
  float m_hitboxEnabledTime = 0.1f;                     // seconds of game time the hit box stays open
  engine::LayerMask layerMask;                          // layers the strike's query searches
  engine::Ref<engine::SceneObject> m_weaponPosition;    // parent of the model
  engine::Ref<const engine::Template> m_fxEnemyHitBySlash;  // for SHARP_WEAPON
  engine::Ref<const engine::Template> m_fxEnemyHitByMass;   // for BLUNT_WEAPON
  engine::Ref<const engine::Template> m_fxEnemyHitByGun;    // for GUN_WEAPON

protected:
  void OnEnabled() override;
  void OnCreated() override;
  void OnFirstFrame() override;

private:
  engine::Routine StrikeRoutine();
  engine::Routine ResetCooldownRoutine();
  void SetHitboxOpen(bool open);
  void MakeWeaponModel();

  engine::Ref<engine::BoxCollider> m_hitboxCollider;
  engine::Ref<engine::SceneObject> m_hitbox;
  engine::Ref<engine::SceneObject> m_weaponModel;
  engine::RoutineHandle m_strikeCoroutine;  // the last strike routine started
  bool m_canStrike = false;
};

}  // namespace game
