#pragma once
// Internal to engine/physics: conversions between the engine's math types and Bullet's, and the
// tags that tell what a Bullet collision object stands for. Never include this outside
// engine/physics/*.cpp: it brings in Bullet's headers.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::bullet_bridge {

// btCollisionObject user index: what its user pointer points to.
inline constexpr int STANDALONE_COLLIDER = 1;  // a Collider
inline constexpr int RIGID_BODY = 2;           // a Rigidbody

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace engine::bullet_bridge
