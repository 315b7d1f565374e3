#pragma once
// A capsule-shaped collider: a cylinder with two half-sphere caps, lying along one local axis.
// Height is the full length, caps included (a height below twice the radius gives a sphere);
// both are in the object's local units and follow its world scale.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
  static constexpr int X_AXIS = 0;
  static constexpr int Y_AXIS = 1;
  static constexpr int Z_AXIS = 2;

  float Radius() const { return m_radius; }
  void SetRadius(float radius);
  float Height() const { return m_height; }
  void SetHeight(float height);
  int Direction() const { return m_direction; }
  void SetDirection(int axis);  // X_AXIS, Y_AXIS or Z_AXIS

protected:
  ShapeGeometry ScaledGeometry(const Vector3& lossyScale) const override;

private:
  float m_radius = 0.5f;
  float m_height = 2.0f;
  int m_direction = Y_AXIS;
};

}  // namespace engine
