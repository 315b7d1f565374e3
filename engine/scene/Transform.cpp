#include "engine/scene/Transform.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformObserver.h"

namespace engine {

namespace {
Vector3 SafeInverseScale(const Vector3& scale) {
  auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
  return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
}

template <class T>
bool SameBits(const T& a, const T& b) {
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
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return Quaternion::Identity().Inverse() * v;
    const unsigned zeros = static_cast<unsigned>(v.x == 0.0f) | static_cast<unsigned>(v.y == 0.0f) << 1 |
                           static_cast<unsigned>(v.z == 0.0f) << 2;
    if (zeros == 0) return v;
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

#if defined(__SSE2__)
// The world values' sums and products of Quaternion.h and Vector3.h, a vector's three components
// (and a quaternion's four) at a time: each lane adds and multiplies in the order the scalar code
// does, and rounds as it does, so every value is the same to the bit (but for the sign of a NaN).
namespace lanes {
using V = __m128;

V Load(const Vector3& v) { return _mm_setr_ps(v.x, v.y, v.z, 0.0f); }
V Load(const Quaternion& q) { return _mm_setr_ps(q.x, q.y, q.z, q.w); }
Vector3 ToVector(V v) {
  alignas(16) float f[4];
  _mm_store_ps(f, v);
  return {f[0], f[1], f[2]};
}
Quaternion ToQuaternion(V v) {
  alignas(16) float f[4];
  _mm_store_ps(f, v);
  return {f[0], f[1], f[2], f[3]};
}
template <int A, int B, int C, int D>
V Shuffle(V v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(D, C, B, A));
}
template <int I>
V Splat(V v) {
  return Shuffle<I, I, I, I>(v);
}
V Negate(V v, V signs) { return _mm_xor_ps(v, signs); }  // x - y is x + (-y), to the bit

// Vector3::Cross.
V Cross(V a, V b) {
  return _mm_sub_ps(_mm_mul_ps(Shuffle<1, 2, 0, 3>(a), Shuffle<2, 0, 1, 3>(b)),
                    _mm_mul_ps(Shuffle<2, 0, 1, 3>(a), Shuffle<1, 2, 0, 3>(b)));
}
// Quaternion * Vector3: v + t * w + u x t, t = (u x v) * 2, u the quaternion's (x, y, z).
V Rotate(V q, V v) {
  const V t = _mm_mul_ps(Cross(q, v), _mm_set1_ps(2.0f));
  return _mm_add_ps(_mm_add_ps(v, _mm_mul_ps(t, Splat<3>(q))), Cross(q, t));
}
// Quaternion * Quaternion, its four terms in the order written there.
V Compose(V a, V b) {
  const V first = _mm_mul_ps(Splat<3>(a), b);
  const V second = Negate(_mm_mul_ps(Splat<0>(a), Shuffle<3, 2, 1, 0>(b)), _mm_setr_ps(0.0f, -0.0f, 0.0f, -0.0f));
  const V third = Negate(_mm_mul_ps(Splat<1>(a), Shuffle<2, 3, 0, 1>(b)), _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f));
  const V fourth = Negate(_mm_mul_ps(Splat<2>(a), Shuffle<1, 0, 3, 2>(b)), _mm_setr_ps(-0.0f, 0.0f, 0.0f, -0.0f));
  return _mm_add_ps(_mm_add_ps(_mm_add_ps(first, second), third), fourth);
}
// axisX * v.x + axisY * v.y + axisZ * v.z; MapFrom adds the three to start, one after the other.
V Map(V axisX, V axisY, V axisZ, V v) {
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(axisX, Splat<0>(v)), _mm_mul_ps(axisY, Splat<1>(v))),
                    _mm_mul_ps(axisZ, Splat<2>(v)));
}
V MapFrom(V start, V axisX, V axisY, V axisZ, V v) {
  return _mm_add_ps(_mm_add_ps(_mm_add_ps(start, _mm_mul_ps(axisX, Splat<0>(v))), _mm_mul_ps(axisY, Splat<1>(v))),
                    _mm_mul_ps(axisZ, Splat<2>(v)));
}
}  // namespace lanes
#endif
}  // namespace

Transform* Transform::Parent() const {
  SceneObject* parent = m_owner.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::Refresh() const {
  const Transform* parent = Parent();
#if defined(__SSE2__)
  using namespace lanes;
  const V rotation = Load(m_localRotation);
  const V scale = Load(m_localScale);
  const V zero = _mm_setzero_ps();
  const V axisX = lanes::Rotate(rotation, _mm_move_ss(zero, scale));
  const V axisY = lanes::Rotate(rotation, _mm_and_ps(scale, _mm_castsi128_ps(_mm_setr_epi32(0, -1, 0, 0))));
  const V axisZ = lanes::Rotate(rotation, _mm_and_ps(scale, _mm_castsi128_ps(_mm_setr_epi32(0, 0, -1, 0))));
  if (!parent) {
    m_world.position = m_localPosition;
    m_world.rotation = m_localRotation;
    m_world.scale = m_localScale;
    m_world.axisX = ToVector(axisX);
    m_world.axisY = ToVector(axisY);
    m_world.axisZ = ToVector(axisZ);
  } else {
    const WorldPose& up = parent->World();
    const V upX = Load(up.axisX);
    const V upY = Load(up.axisY);
    const V upZ = Load(up.axisZ);
    m_world.position = parent->TransformPoint(m_localPosition);
    m_world.rotation = ToQuaternion(Compose(Load(up.rotation), rotation));
    m_world.scale = ToVector(_mm_mul_ps(Load(up.scale), scale));
    m_world.axisX = ToVector(Map(upX, upY, upZ, axisX));
    m_world.axisY = ToVector(Map(upX, upY, upZ, axisY));
    m_world.axisZ = ToVector(Map(upX, upY, upZ, axisZ));
  }
#else
  const Vector3 axisX = m_localRotation * Vector3{m_localScale.x, 0.0f, 0.0f};
  const Vector3 axisY = m_localRotation * Vector3{0.0f, m_localScale.y, 0.0f};
  const Vector3 axisZ = m_localRotation * Vector3{0.0f, 0.0f, m_localScale.z};
  if (!parent) {
    m_world = {m_localPosition, m_localRotation, m_localScale, axisX, axisY, axisZ};
  } else {
    const WorldPose& up = parent->World();
    auto map = [&up](const Vector3& v) { return up.axisX * v.x + up.axisY * v.y + up.axisZ * v.z; };
    m_world.position = parent->TransformPoint(m_localPosition);
    m_world.rotation = up.rotation * m_localRotation;
    m_world.scale = Vector3::Scale(up.scale, m_localScale);
    m_world.axisX = map(axisX);
    m_world.axisY = map(axisY);
    m_world.axisZ = map(axisZ);
  }
#endif
  m_dirty = false;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
  // A root maps points with its own values, as it always did; below it, the cached map.
#if defined(__SSE2__)
  using namespace lanes;
  const V point = Load(localPoint);
  if (!m_owner.Parent()) {
    return ToVector(_mm_add_ps(Load(m_localPosition), lanes::Rotate(Load(m_localRotation), _mm_mul_ps(Load(m_localScale), point))));
  }
  const WorldPose& world = World();
  return ToVector(MapFrom(Load(world.position), Load(world.axisX), Load(world.axisY), Load(world.axisZ), point));
#else
  if (!m_owner.Parent()) return m_localPosition + m_localRotation * Vector3::Scale(m_localScale, localPoint);
  const WorldPose& world = World();
  return world.position + world.axisX * localPoint.x + world.axisY * localPoint.y + world.axisZ * localPoint.z;
#endif
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
  const Transform* parent = Parent();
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
  m_owner.GetScene().BumpTransformEpoch();
}

void Transform::AddObserver(TransformObserver& observer) {
  if (observer.m_observed) observer.m_observed->RemoveObserver(observer);
  observer.m_observed = this;
  observer.m_nextObserver = m_observers;
  m_observers = &observer;
}

void Transform::RemoveObserver(TransformObserver& observer) {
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
