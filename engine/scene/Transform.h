#pragma once
// Position, rotation and scale of a scene object, local to its parent; world values are derived
// through the parents and cached: a change marks the transform and its whole subtree out of date,
// and the next read of a world value brings it (and the parents it needs) up to date, so that reads
// of a still object cost a load. Every change bumps the scene's transform epoch and tells the
// transform observers of the subtree (see TransformObserver.h).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;
class TransformObserver;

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

  Vector3 Position() const { return World().position; }     // world position
  Quaternion Rotation() const { return World().rotation; }  // world rotation
  Vector3 LossyScale() const { return World().scale; }      // world scale, ignoring any skew from rotated non-uniform parents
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

  // Observers of this transform (see TransformObserver.h); an observer watches one transform at a time.
  void AddObserver(TransformObserver& observer);
  void RemoveObserver(TransformObserver& observer);

private:
  friend class SceneObject;

  // The world values, and the images of the local axes (scaled) for points: the whole affine map
  // through the parents, so that skew from rotated non-uniform parents is kept as before.
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    Vector3 axisX{1.0f, 0.0f, 0.0f};
    Vector3 axisY{0.0f, 1.0f, 0.0f};
    Vector3 axisZ{0.0f, 0.0f, 1.0f};
  };

  const WorldPose& World() const {
    if (m_dirty) Refresh();
    return m_world;
  }
  void Refresh() const;
  void Changed();  // the local values changed: the subtree is out of date
  // Marks the subtree out of date (a part already out of date is so with all below it) and tells
  // its observers.
  void Invalidate();
  void NotifyObservers();

  // After a change of a local value: what InverseTransformPoint keeps of it (see below).
  void NotePosition();
  void NoteRotation();
  void NoteScale();

  SceneObject& m_owner;
  Vector3 m_localPosition;
  Quaternion m_localRotation;
  Vector3 m_localScale = Vector3::One();
  // What InverseTransformPoint needs of the local values, kept with them: the scale's inverse, and
  // which parts are exactly those of no change (a folder object such as a pool's), whose steps it
  // passes over as they would leave the point, to the bit.
  Vector3 m_inverseScale = Vector3::One();
  bool m_zeroPosition = true;
  bool m_identityRotation = true;
  bool m_unitScale = true;
  mutable WorldPose m_world;
  mutable bool m_dirty = true;
  TransformObserver* m_observers = nullptr;
};

}  // namespace engine
