#pragma once
// Position, rotation and scale of a scene object, local to its parent; world values are derived
// through the parents on demand. Every change bumps the scene's transform epoch, which lets the
// physics layer know when colliders must be brought up to date.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

class Transform {
public:
  explicit Transform(SceneObject& owner) : m_owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetObject() const { return m_owner; }
  Transform* Parent() const;

  const Vector3& LocalPosition() const { return m_localPosition; }
  const Quaternion& LocalRotation() const { return m_localRotation; }
  const Vector3& LocalScale() const { return m_localScale; }
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Position() const;     // world position
  Quaternion Rotation() const;  // world rotation
  Vector3 LossyScale() const;   // world scale, ignoring any skew from rotated non-uniform parents
  void SetPosition(const Vector3& worldPosition);
  void SetRotation(const Quaternion& worldRotation);
  void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }

  void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
  void Rotate(const Vector3& localEulerDegrees);  // turns about the object's own axes

  Vector3 TransformPoint(const Vector3& localPoint) const;         // local to world
  Vector3 InverseTransformPoint(const Vector3& worldPoint) const;  // world to local
  Vector3 TransformDirection(const Vector3& localDirection) const { return Rotation() * localDirection; }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }

private:
  void Changed();

  SceneObject& m_owner;
  Vector3 m_localPosition;
  Quaternion m_localRotation;
  Vector3 m_localScale = Vector3::One();
};

}  // namespace engine
