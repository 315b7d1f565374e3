/*
 * Runs one cycle for each enabling: reset the saved state, break apart, wait, reassemble,
 * deactivate. Slot i of both saved vectors belongs to entry i of the member list, and both loops
 * rely on that match. The flag stays set between the break and the reassembly, so a repeated
 * Dismember cannot overwrite the saved places with those of limbs in flight.
 */
#include "game/world/EnemyDismemberment.h"

#include "engine/math/Random.h"

namespace game {

namespace {
constexpr std::size_t USUAL_LIMB_COUNT = 8;  // a body breaks into a handful of limbs
}  // namespace

EnemyDismemberment::EnemyDismemberment() {
  m_originalMembersPositions.reserve(USUAL_LIMB_COUNT);
  m_originalMembersRotations.reserve(USUAL_LIMB_COUNT);
}

void EnemyDismemberment::OnEnabled() {
  // Sized before Dismember writes by index; an empty limb reference keeps its slot, so later limbs
  // do not shift.
  m_originalMembersPositions.assign(m_memberList.size(), engine::Vector3::Zero());
  m_originalMembersRotations.assign(m_memberList.size(), engine::Quaternion::Identity());
  // Must come before Dismember, which returns at once while the flag is set.
  m_isDismembered = false;
  m_currentRigidbody.Reset();
  m_enemyMemberPartBuffer.Reset();
  Dismember();
  StartRoutine(WaitSecondsBeforeReassembleRoutine());
}

void EnemyDismemberment::Dismember() {
  if (m_isDismembered) return;
  m_isDismembered = true;
  engine::Random& random = GetRandom();
  for (std::size_t i = 0; i < m_memberList.size(); ++i) {
    engine::SceneObject* member = m_memberList[i].Get();
    if (!member) continue;
    member->SetActive(true);
    // Saved before any force acts on this limb, and before the rigid body test, so a limb without
    // a body is put back too.
    m_originalMembersPositions[i] = member->GetTransform().LocalPosition();
    m_originalMembersRotations[i] = member->GetTransform().Rotation();
    m_currentRigidbody = member->GetComponent<engine::Rigidbody>();
    if (!m_currentRigidbody) continue;
    m_currentRigidbody->SetUseGravity(true);
    const float speed = random.Range(m_minSpeedForce, m_maxSpeedForce);
    // The length of the direction counts as well: direction (0, 0, 2) with a drawn speed of 0.75
    // gives an impulse of (0, 0, 1.5).
    m_currentRigidbody->AddForce(m_dismemberDirection * speed, engine::ForceMode::IMPULSE);
    // Drawn one by one: the order x, y, z is part of what a seed reproduces.
    const float spinX = random.Range(-m_minRotationForce, m_maxRotationForce);
    const float spinY = random.Range(-m_minRotationForce, m_maxRotationForce);
    const float spinZ = random.Range(-m_minRotationForce, m_maxRotationForce);
    // With the default values each component lies between -0.5 and 1.
    m_currentRigidbody->AddTorque({spinX, spinY, spinZ}, engine::ForceMode::IMPULSE);
  }
}

engine::Routine EnemyDismemberment::WaitSecondsBeforeReassembleRoutine() {
  co_await engine::WaitForSeconds{m_memberLifeTime};
  ReassembleMembers();
  // Being inactive is what marks this copy as free for the pool to hand out again.
  ReturnToPool();
}

void EnemyDismemberment::ReassembleMembers() {
  // The method is public: before the first enabling nothing is saved, and this bound keeps the
  // loop from reading missing slots.
  const std::size_t saved = m_originalMembersPositions.size();
  for (std::size_t i = 0; i < m_memberList.size() && i < saved; ++i) {
    engine::SceneObject* member = m_memberList[i].Get();
    if (!member) continue;
    m_currentRigidbody = member->GetComponent<engine::Rigidbody>();
    if (m_currentRigidbody) {
      m_currentRigidbody->SetUseGravity(false);
      // Both velocities are cleared so that the next use starts from rest, not with leftover
      // motion.
      m_currentRigidbody->SetVelocity(engine::Vector3::Zero());
      m_currentRigidbody->SetAngularVelocity(engine::Vector3::Zero());
      m_enemyMemberPartBuffer = member->GetComponent<EnemyMemberPart>();
      // Lets the limb announce an impact again in the next use.
      if (m_enemyMemberPartBuffer) m_enemyMemberPartBuffer->ResetCounter();
    }
    member->GetTransform().SetLocalPosition(m_originalMembersPositions[i]);
    member->GetTransform().SetRotation(m_originalMembersRotations[i]);
    member->SetActive(false);
  }
  m_isDismembered = false;
}

void EnemyDismemberment::ReturnToPool() { GetObject().SetActive(false); }

}  // namespace game
