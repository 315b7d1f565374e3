#pragma once
// Plays the character's attack animation (trigger "Attack") at the start of every strike of the live
// weapon. Hears UpgradableWeaponWithPerfect.OnStrike; raises nothing.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class PlayerAnimationController : public engine::Component {
public:
  void PlayAttackAnimation();
  void SetCharacterAnimator(const engine::Ref<const engine::AnimatorController>& newAnimator);  // replaces the state machine

  const engine::Ref<engine::Animator>& CharacterAnimator() const { return m_animator; }

  // Authored value: the character model, which carries the animator (both required).
  engine::Ref<engine::SceneObject> m_characterModelReference;

protected:
  void OnCreated() override;
  void OnEnabled() override;

private:
  engine::Ref<engine::Animator> m_animator;  // found on the model when created
};

}  // namespace game
