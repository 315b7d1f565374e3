/*
 * Turns local position, rotation and scale into world values on demand, and world values back into
 * local ones. A setter stores the local value, renews the flags kept beside it, then marks the
 * subtree dirty, tells its observers and bumps the scene's epoch. The next world read rebuilds the
 * cached pose, climbing first through dirty parents. Taking a point from world to local uses no
 * cached pose: it applies each ancestor's inverse, from the root down.
 */
#include "engine/scene/Transform.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformObserver.h"

namespace engine {

namespace {
Vector3 SafeInverseScale(const Vector3& scale) {
  // A zero scale inverts to 0 instead of infinity, so (2, 0, 4) gives (0.5, 0, 0.25) and a
  // flattened axis maps finite points back to 0.
  auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
  return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
}

template <class T>
bool SameBits(const T& a, const T& b) {
  // Bytes tell -0 from +0, which == does not: -0 minus -0 is +0, so subtracting a position that
  // holds -0 is no step to skip.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The identity's inverse, (-0, -0, -0, 1), turns a finite vector into itself but for the signs of
// its zero components, which follow from the signs of all three and from which of them are zero
// (every term the rotation adds is a zero). A table made once by the rotation itself gives them, so
// that a level of the hierarchy without a rotation costs a few bit operations and still gives, to
// the bit, what the rotation gives.
class IdentityInverseTurn {
public:
  IdentityInverseTurn() {
    for (unsigned key = 0; key < KEYS; ++key) {
      auto sample = [key](unsigned axis) {
        const bool negative = (key >> axis & 1u) != 0;
        const bool zero = (key >> (3 + axis) & 1u) != 0;
        return std::copysign(zero ? 0.0f : 1.0f, negative ? -1.0f : 1.0f);
      };
      const Vector3 turned = Quaternion::Identity().Inverse() * Vector3{sample(0), sample(1), sample(2)};
      m_negative[key] = static_cast<std::uint8_t>(std::signbit(turned.x) | std::signbit(turned.y) << 1 |
                                                  std::signbit(turned.z) << 2);
    }
  }

  Vector3 operator()(const Vector3& v) const {
    // Infinity times zero is NaN, which the rotation spreads to other components, so such vectors
    // take the real rotation.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return Quaternion::Identity().Inverse() * v;
    const unsigned zeros = static_cast<unsigned>(v.x == 0.0f) | static_cast<unsigned>(v.y == 0.0f) << 1 |
                           static_cast<unsigned>(v.z == 0.0f) << 2;
    if (zeros == 0) return v;
    // Example: (-0, 2, 3) has sign bits 1 and zero bits 1, so the key is 1 | 1 << 3 = 9, and only
    // x takes its sign from entry 9.
    const unsigned key = static_cast<unsigned>(std::signbit(v.x)) | static_cast<unsigned>(std::signbit(v.y)) << 1 |
                         static_cast<unsigned>(std::signbit(v.z)) << 2 | zeros << 3;
    const unsigned negative = m_negative[key];
    auto zero = [negative](unsigned axis) { return (negative >> axis & 1u) != 0 ? -0.0f : 0.0f; };
    return {(zeros & 1u) != 0 ? zero(0) : v.x, (zeros & 2u) != 0 ? zero(1) : v.y, (zeros & 4u) != 0 ? zero(2) : v.z};
  }

private:
  static constexpr unsigned KEYS = 64;  // three sign bits, three zero bits
  std::array<std::uint8_t, KEYS> m_negative{};
};

const IdentityInverseTurn IDENTITY_INVERSE_TURN;

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* parent = m_owner.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::Refresh() const {
  const Transform* parent = Parent();
  const Vector3 axisX = m_localRotation * Vector3{m_localScale.x, 0.0f, 0.0f};
  const Vector3 axisY = m_localRotation * Vector3{0.0f, m_localScale.y, 0.0f};
  const Vector3 axisZ = m_localRotation * Vector3{0.0f, 0.0f, m_localScale.z};
  if (!parent) {
    m_world = {m_localPosition, m_localRotation, m_localScale, axisX, axisY, axisZ};
  } else {
    const WorldPose& up = parent->World();
    // The parent's axes carry its rotation and scale together, so skew survives: under a parent
    // stretched by 3 along x, the axis (1, 1, 0) becomes (3, 1, 0).
    auto map = [&up](const Vector3& v) { return up.axisX * v.x + up.axisY * v.y + up.axisZ * v.z; };
    m_world.position = parent->TransformPoint(m_localPosition);
    m_world.rotation = up.rotation * m_localRotation;
    m_world.scale = Vector3::Scale(up.scale, m_localScale);
    m_world.axisX = map(axisX);
    m_world.axisY = map(axisY);
    m_world.axisZ = map(axisZ);
  }
  // World() above left the parent clean, so a transform is cleaned only under a clean parent; the
  // early return in Invalidate counts on it.
  m_dirty = false;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
  // A root maps points with its own values, as it always did; below it, the cached map.
  if (!m_owner.Parent()) return m_localPosition + m_localRotation * Vector3::Scale(m_localScale, localPoint);
  const WorldPose& world = World();
  return world.position + world.axisX * localPoint.x + world.axisY * localPoint.y + world.axisZ * localPoint.z;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
  const Transform* parent = Parent();
  // Undoes TransformPoint in reverse order, outermost parent first. For a root with position (1,
  // 0, 0), no rotation and scale 2, the world point (5, 0, 0) becomes (4, 0, 0), then (2, 0, 0).
  Vector3 point = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
  // Each step left out leaves the point as it would (v - (+0, +0, +0) and v * 1 are v).
  if (!m_zeroPosition) point = point - m_localPosition;
  point = m_identityRotation ? IDENTITY_INVERSE_TURN(point) : m_localRotation.Inverse() * point;
  return m_unitScale ? point : Vector3::Scale(m_inverseScale, point);
}

void Transform::NotePosition() { m_zeroPosition = SameBits(m_localPosition, Vector3::Zero()); }

void Transform::NoteRotation() { m_identityRotation = SameBits(m_localRotation, Quaternion::Identity()); }

void Transform::NoteScale() {
  m_unitScale = SameBits(m_localScale, Vector3::One());
  m_inverseScale = SafeInverseScale(m_localScale);
}

void Transform::NotifyObservers() {
  // The link is read after the callback, so an observer must not remove itself inside it:
  // RemoveObserver clears the link and the rest would go untold.
  for (TransformObserver* observer = m_observers; observer; observer = observer->m_nextObserver) {
    observer->OnTransformChanged();
  }
}

void Transform::Invalidate() {
  // The subtree is already dirty and its observers were told, so two moves without a read between
  // them cost one walk.
  if (m_dirty) return;
  m_dirty = true;
  NotifyObservers();
  for (SceneObject* child : m_owner.Children()) child->GetTransform().Invalidate();
}

void Transform::Changed() {
  Invalidate();
  // Bumped even when Invalidate returned early, so the epoch also counts sets that observers are
  // not told about.
  m_owner.GetScene().BumpTransformEpoch();
}

void Transform::AddObserver(TransformObserver& observer) {
  // Unlinking first also covers adding an observer twice to the same transform, which would
  // otherwise tie the list into a loop.
  if (observer.m_observed) observer.m_observed->RemoveObserver(observer);
  observer.m_observed = this;
  observer.m_nextObserver = m_observers;
  m_observers = &observer;
}

void Transform::RemoveObserver(TransformObserver& observer) {
  // Walking by the address of each link lets the head and later nodes unlink the same way; an
  // observer not in the list changes nothing.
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
  NotePosition();
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  m_localRotation = rotation.Normalized();
  NoteRotation();
  Changed();
}

void Transform::SetLocalScale(const Vector3& scale) {
  m_localScale = scale;
  NoteScale();
  Changed();
}

void Transform::SetPosition(const Vector3& worldPosition) {
  const Transform* parent = Parent();
  m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  NotePosition();
  Changed();
}

void Transform::SetRotation(const Quaternion& worldRotation) {
  const Transform* parent = Parent();
  // Refresh computes world = parent * local, so the parent's inverse goes on the left.
  m_localRotation = (parent ? parent->Rotation().Inverse() * worldRotation : worldRotation).Normalized();
  NoteRotation();
  Changed();
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
  // What SetPosition then SetRotation give, with one change announced.
  const Transform* parent = Parent();
  m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  m_localRotation = (parent ? parent->Rotation().Inverse() * worldRotation : worldRotation).Normalized();
  NotePosition();
  NoteRotation();
  Changed();
}

void Transform::Rotate(const Vector3& localEulerDegrees) {
  SetLocalRotation(m_localRotation * Quaternion::Euler(localEulerDegrees));
}

}  // namespace engine
