#pragma once
// The hit-zone template of the small test games: the marker with its animator (no states, so the
// triggers stay pending where tests can read them) and the two size references, unit cubes scaled to
// the zones (full sizes, world units at range 1), the perfect one nested beside the hit one.
#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/player/HitZoneWithPerfectFeedbackHandler.h"
#include "game/progression/WeaponUpgradeData.h"

namespace testing_support {

inline void BuildHitZone(engine::SceneObject& root, const game::WeaponUpgradeData* recoveryTrack,
                         const engine::Vector3& hitSize, const engine::Vector3& perfectSize) {
  engine::Animator& animator = root.AddComponent<engine::Animator>();
  auto& handler = root.AddComponent<game::HitZoneWithPerfectFeedbackHandler>();
  engine::SceneObject& hit = root.GetScene().CreateObject("HitboxSize", &root);
  hit.GetTransform().SetLocalScale(hitSize);
  engine::SceneObject& perfect = root.GetScene().CreateObject("PerfectSize", &root);
  perfect.GetTransform().SetLocalScale(perfectSize);
  handler.m_feedbackAnimator = animator;
  handler.m_recoveryUpgradeData = recoveryTrack;
  handler.m_hitboxSizeReference = hit;
  handler.m_perfectHitboxSizeReference = perfect;
}

}  // namespace testing_support
