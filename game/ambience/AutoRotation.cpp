#include "game/ambience/AutoRotation.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace game {

void AutoRotation::OnFirstFrame() { m_rotationSign = 1; }

void AutoRotation::OnFrame() {
  m_rotationSign = m_CCWRotation ? 1 : -1;
  switch (m_rotationAxis) {
    case RotationAxis::RIGHT: m_rotationAxisBuffer = engine::Vector3::Right(); break;
    case RotationAxis::UP: m_rotationAxisBuffer = engine::Vector3::Up(); break;
    case RotationAxis::FORWARD: m_rotationAxisBuffer = engine::Vector3::Forward(); break;
    default: break;  // an unknown value keeps the previous axis
  }
  m_angleIncrementation = m_rotationSpeed * static_cast<float>(m_rotationSign);
  engine::Transform& transform = GetTransform();
  // About the object's own axis: the turn is applied inside its current rotation.
  transform.SetLocalRotation(
      (transform.LocalRotation() * engine::Quaternion::AngleAxis(m_angleIncrementation, m_rotationAxisBuffer)).Normalized());
}

}  // namespace game
