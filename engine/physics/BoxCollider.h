#pragma once
// A box-shaped collider. Its size is the full size in the object's local units, scaled by the
// object's world scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
  Vector3 Size() const { return m_size; }
  void SetSize(Vector3 size);

protected:
  ShapeGeometry ScaledGeometry(const Vector3& lossyScale) const override;

private:
  Vector3 m_size = Vector3::One();
};

}  // namespace engine
