#pragma once
// The broken-apart copy of a killed enemy. Each time it is taken from its pool it saves every limb's
// place, then pushes and spins the limbs apart through the physics world (gravity on, one random
// push along m_dismemberDirection, a random spin); m_memberLifeTime seconds later it puts them back,
// at rest and inactive, and returns itself to the pool. Raises and hears no events.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/world/EnemyMemberPart.h"
#include "game/world/IPoolable.h"

namespace game {

class EnemyDismemberment : public engine::Component, public IPoolable {
public:
  EnemyDismemberment();

  void Dismember();          // once per use: a second call before reassembly does nothing
  void ReassembleMembers();  // limbs at rest, back in place, inactive
  void ReturnToPool() override;

  bool IsDismembered() const { return m_isDismembered; }
  // Slot i: limb i's local position and world rotation when it broke apart.
  const std::vector<engine::Vector3>& OriginalMembersPositions() const { return m_originalMembersPositions; }
  const std::vector<engine::Quaternion>& OriginalMembersRotations() const { return m_originalMembersRotations; }

  // Authored values.
  std::vector<engine::Ref<engine::SceneObject>> m_memberList;  // limbs, normally with a Rigidbody and an EnemyMemberPart
  float m_memberLifeTime = 2.0f;                               // seconds of game time apart
  float m_minSpeedForce = 0.5f;                                // push scale drawn from [min, max]
  float m_maxSpeedForce = 1.0f;
  float m_minRotationForce = 0.5f;  // each spin component is drawn from [-min, max]
  float m_maxRotationForce = 1.0f;
  engine::Vector3 m_dismemberDirection;  // direction and base impulse of every limb's push

protected:
  void OnEnabled() override;

private:
  engine::Routine WaitSecondsBeforeReassembleRoutine();

  // Made anew at each enabling, one slot per limb; the capacity is kept, so reuse allocates nothing,
  // and room for a usual body's limbs is made with the pooled copy, not at its first kill.
  std::vector<engine::Vector3> m_originalMembersPositions;
  std::vector<engine::Quaternion> m_originalMembersRotations;
  bool m_isDismembered = false;
  engine::Ref<engine::Rigidbody> m_currentRigidbody;
  engine::Ref<EnemyMemberPart> m_enemyMemberPartBuffer;
};

}  // namespace game
