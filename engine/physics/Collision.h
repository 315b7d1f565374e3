#pragma once
// What a component hears when one of its object's solid colliders starts touching another solid
// collider and one of the two has a dynamic body. The record is transient: it is valid only inside
// the OnCollisionContact call; keep Refs, not these pointers.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class SceneObject;

struct Collision {
  Collider* collider = nullptr;        // the other collider
  Collider* thisCollider = nullptr;    // the collider of the hearing object that was touched
  SceneObject* gameObject = nullptr;   // the other collider's object
  Vector3 relativeVelocity;            // the other's velocity minus this one's, before the step (units/s)
  Vector3 point;                       // a contact point, world units
};

}  // namespace engine
