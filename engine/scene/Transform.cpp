/*
 * Converts between local and world space and decides when the cached world pose is stale. Setters
 * store local values, world-space ones after going through the parent, and end in Changed, which
 * marks the subtree dirty and tells observers. Nothing is recomputed there: the next read through
 * World runs Refresh, which brings the parent's pose up to date first.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformObserver.h"

namespace engine {

namespace {
// A zero scale inverts to 0 instead of infinity: (2, 0, 4) gives (0.5, 0, 0.25), so a flattened
// axis always maps back to coordinate 0.
Vector3 SafeInverseScale(const Vector3& scale) {
  auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
  return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
}
}  // namespace

Transform* Transform::Parent() const {
  SceneObject* parent = m_owner.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::Refresh() const {
  const Vector3 axisX = m_localRotation * Vector3{m_localScale.x, 0.0f, 0.0f};
  const Vector3 axisY = m_localRotation * Vector3{0.0f, m_localScale.y, 0.0f};
  const Vector3 axisZ = m_localRotation * Vector3{0.0f, 0.0f, m_localScale.z};
  const Transform* parent = Parent();
  if (!parent) {
    m_world = {m_localPosition, m_localRotation, m_localScale, axisX, axisY, axisZ};
  } else {
    const WorldPose& up = parent->World();
    auto map = [&up](const Vector3& v) { return up.axisX * v.x + up.axisY * v.y + up.axisZ * v.z; };
    m_world.position = parent->TransformPoint(m_localPosition);
    m_world.rotation = up.rotation * m_localRotation;
    // A per-axis product that ignores the child's rotation: under a parent scaled (2, 1, 1), an
    // unscaled child turned 90 degrees about z reports (2, 1, 1), though its axisX has length 1.
    // Points therefore use the axes.
    m_world.scale = Vector3::Scale(up.scale, m_localScale);
    m_world.axisX = map(axisX);
    m_world.axisY = map(axisY);
    m_world.axisZ = map(axisZ);
  }
  m_dirty = false;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
  // A root maps points with its own values, as it always did; below it, the cached map.
  if (!m_owner.Parent()) return m_localPosition + m_localRotation * Vector3::Scale(m_localScale, localPoint);
  const WorldPose& world = World();
  return world.position + world.axisX * localPoint.x + world.axisY * localPoint.y + world.axisZ * localPoint.z;
}

// Undoes the outermost parent first, from local values, so it needs no fresh cache. With a parent
// at x = 10 scaled by 2 and a child at x = 1, world x = 14 becomes 2, then 1.
Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
  const Transform* parent = Parent();
  const Vector3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
  return Vector3::Scale(SafeInverseScale(m_localScale), m_localRotation.Inverse() * (inParent - m_localPosition));
}

void Transform::NotifyObservers() {
  for (TransformObserver* observer = m_observers; observer; observer = observer->m_nextObserver) {
    observer->OnTransformChanged();
  }
}

void Transform::Invalidate() {
  if (m_dirty) return;
  m_dirty = true;
  NotifyObservers();
  for (SceneObject* child : m_owner.Children()) child->GetTransform().Invalidate();
}

void Transform::Changed() {
  Invalidate();
  // Outside Invalidate, which returns early on a dirty transform: the epoch must count this change
  // too.
  m_owner.GetScene().BumpTransformEpoch();
}

void Transform::AddObserver(TransformObserver& observer) {
  // An observer has a single next link, so it must leave its old list before joining another.
  if (observer.m_observed) observer.m_observed->RemoveObserver(observer);
  observer.m_observed = this;
  observer.m_nextObserver = m_observers;
  m_observers = &observer;
}

void Transform::RemoveObserver(TransformObserver& observer) {
  // Walks the links themselves, so removing the head needs no special case; an observer not in the
  // list changes nothing.
  for (TransformObserver** link = &m_observers; *link; link = &(*link)->m_nextObserver) {
    if (*link == &observer) {
      *link = observer.m_nextObserver;
      observer.m_nextObserver = nullptr;
      observer.m_observed = nullptr;
      return;
    }
  }
}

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

void Transform::SetPosition(const Vector3& worldPosition) {
  const Transform* parent = Parent();
  m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  Changed();
}

void Transform::SetRotation(const Quaternion& worldRotation) {
  const Transform* parent = Parent();
  // World is parent times local, so the parent's inverse goes on the left: 90 degrees under a
  // parent turned 30 about the same axis leaves 60.
  m_localRotation = (parent ? parent->Rotation().Inverse() * worldRotation : worldRotation).Normalized();
  Changed();
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
  // What SetPosition then SetRotation give, with one change announced.
  const Transform* parent = Parent();
  m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  m_localRotation = (parent ? parent->Rotation().Inverse() * worldRotation : worldRotation).Normalized();
  Changed();
}

void Transform::Rotate(const Vector3& localEulerDegrees) {
  // Multiplying on the right turns about the object's own axes; the other order would turn about
  // the parent's.
  SetLocalRotation(m_localRotation * Quaternion::Euler(localEulerDegrees));
}

}  // namespace engine
