#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
Vector3 SafeInverseScale(const Vector3& scale) {
  auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
  return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
}
}  // namespace

Transform* Transform::Parent() const {
  SceneObject* parent = m_owner.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::Changed() { m_owner.GetScene().BumpTransformEpoch(); }

void Transform::SetLocalPosition(const Vector3& position) {
  m_localPosition = position;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  m_localRotation = rotation.Normalized();
  Changed();
}

void Transform::SetLocalScale(const Vector3& scale) {
  m_localScale = scale;
  Changed();
}

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

Quaternion Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * m_localRotation : m_localRotation;
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), m_localScale) : m_localScale;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
  const Vector3 inParent = m_localPosition + m_localRotation * Vector3::Scale(m_localScale, localPoint);
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
  const Transform* parent = Parent();
  const Vector3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
  return Vector3::Scale(SafeInverseScale(m_localScale), m_localRotation.Inverse() * (inParent - m_localPosition));
}

void Transform::SetPosition(const Vector3& worldPosition) {
  const Transform* parent = Parent();
  m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  Changed();
}

void Transform::SetRotation(const Quaternion& worldRotation) {
  const Transform* parent = Parent();
  m_localRotation = (parent ? parent->Rotation().Inverse() * worldRotation : worldRotation).Normalized();
  Changed();
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

void Transform::Rotate(const Vector3& localEulerDegrees) {
  SetLocalRotation(m_localRotation * Quaternion::Euler(localEulerDegrees));
}

}  // namespace engine
