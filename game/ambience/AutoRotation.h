#pragma once
// Spins its object for ever about one of its own axes, by m_rotationSpeed degrees every frame: the
// speed follows the frame rate and ignores the time scale. Raises and hears nothing.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace game {

class AutoRotation : public engine::Component {
public:
  enum class RotationAxis : std::int32_t { RIGHT = 0, UP = 1, FORWARD = 2 };

  RotationAxis m_rotationAxis = RotationAxis::UP;
  float m_rotationSpeed = 5.0f;  // degrees per frame
  bool m_CCWRotation = false;    // true: positive angles; false: negative angles
  std::int32_t m_rotationSign = 1;
  float m_angleIncrementation = 0.0f;  // the signed angle of the current frame, degrees
  engine::Vector3 m_rotationAxisBuffer = engine::Vector3::Up();

protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
