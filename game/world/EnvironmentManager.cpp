/*
 * Treats the list as a ring and moves at most one part per physics step; the index and the
 * farthest reference advance together, which keeps the spatial order equal to the ring order.
 */
#include "game/world/EnvironmentManager.h"

#include "engine/scene/Transform.h"

namespace game {

void EnvironmentManager::OnFirstFrame() {
  m_numberOfEnvironmentParts = static_cast<std::int32_t>(m_environmentPartList.size());
  m_environmentIndex = 0;
  if (!m_environmentPartList.empty()) m_referenceToFarestEnvironment = m_environmentPartList.back();
}

void EnvironmentManager::OnPhysicsStep() {
  if (m_numberOfEnvironmentParts <= 0) return;
  engine::SceneObject* part = m_environmentPartList[static_cast<std::size_t>(m_environmentIndex)].Get();
  if (!part || !m_referenceToFarestEnvironment) return;
  engine::Transform& transform = part->GetTransform();
  const engine::Vector3 position = transform.Position();
  if (!(position.z < m_environmentAxisLimit)) return;
  const float farestZ = m_referenceToFarestEnvironment->GetTransform().Position().z;
  // Placed from the farthest part, not from its own position, so overshoot leaves no gap: farthest
  // at 110 and length 40 give 150.
  transform.SetPosition({position.x, position.y, farestZ + m_unitaryEnvironmentLength});
  m_referenceToFarestEnvironment = part;
  m_environmentIndex = (m_environmentIndex + 1) % m_numberOfEnvironmentParts;
}

}  // namespace game
