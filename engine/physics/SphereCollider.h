#pragma once
// A sphere-shaped collider. Its radius is in the object's local units and grows with the largest
// component of the object's world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
  float Radius() const { return m_radius; }
  void SetRadius(float radius);

protected:
  ShapeGeometry ScaledGeometry(const Vector3& lossyScale) const override;

private:
  float m_radius = 0.5f;
};

}  // namespace engine
