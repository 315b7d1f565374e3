#pragma once
// PhysicsWorld: the scene's physics system on Bullet. Add it with scene.AddSystem<PhysicsWorld>()
// before the scene loads; colliders and bodies register with it while they are enabled on active
// objects. Each fixed step (0.02 s of game time, one explicit Bullet step) it brings colliders up to
// date with their transforms, steps, writes dynamic bodies back to their transforms, then calls
// the components of both objects of every pair that started touching in that step:
//  - OnTriggerContact(other) when a trigger and any other collider start touching (the trigger's
//    object first), whatever bodies they have or lack;
//  - OnCollisionContact(collision) when two solid colliders start touching and at least one has a
//    dynamic body (the earlier-registered collider's object first).
// Pairs are delivered in order of their colliders' first registration, so runs repeat exactly.
// Bodies and standalone colliders on layers that must not collide never pair. From the first step
// on, a solid collider without a body whose layer meets no layer the scene's bodies are on (pooled
// ones included) waits in a query tree of the world's own, out of the pair searches of moving
// bodies: box queries and triggers find it there as before. An island of many bodies (a heap of
// debris), and every island while many bodies are awake, is solved with fewer passes than a small
// one, without the gyroscopic term, and pushed apart through its velocities alone.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneSystem.h"

class btCollisionDispatcher;
class btCollisionObject;
class btDbvtBroadphase;
class btPersistentManifold;
class btPoolAllocator;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class PairCache;
class Rigidbody;
class Scene;

class PhysicsWorld : public SceneSystem {
public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Of(Scene& scene);  // the scene's physics world, or nullptr

  Vector3 Gravity() const { return m_gravity; }  // units per second squared
  void SetGravity(Vector3 gravity);              // default (0, -9.81, 0)

  // Which layers collide: a symmetric 32 x 32 matrix, everything colliding by default. Changing it
  // re-pairs every collider (meant for authoring time).
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // The colliders that touch the box (distance <= 0), triggers included, on layers in the mask,
  // sorted by first registration. halfSize is half the box's full size, world units. Sees every
  // transform change made so far, without a step. The span lives in a buffer that is reused: it
  // stays valid until the next query (not across frames); the colliders it names stay alive until
  // the end of the frame even if they are disabled meanwhile.
  std::span<Collider* const> OverlapBox(const Vector3& centre, const Vector3& halfSize, const Quaternion& rotation,
                                        LayerMask mask);

  // Frame loop: one fixed step and its contact calls.
  void PhysicsStep(Scene& scene, float stepSeconds) override;

  std::size_t ColliderCount() const { return m_colliders.size(); }  // registered ones
  std::size_t BodyCount() const { return m_bodies.size(); }
  // Registered solid colliders without a body that no body can meet, kept out of Bullet's pair
  // searches (see above).
  std::size_t SetAsideCount() const;
  // What the last step worked on: the broadphase's pairs (boxes overlapping), the collider pairs
  // touching after it, and their contact points. A benchmark's measure of the physics' load.
  struct Statistics {
    std::size_t broadphasePairs = 0;
    std::size_t touchingPairs = 0;
    std::size_t contactPoints = 0;
  };
  Statistics LastStep() const;
  // Blocks Bullet has taken from the C heap in this process (its allocator bypasses operator new,
  // so benchmarks add this to their count); blocks it frees are reused before new ones are taken.
  static std::uint64_t BackendAllocationCount();

private:
  friend class Collider;
  friend class Rigidbody;
  struct Filter;
  struct QueryCallback;
  struct TriggerPairCallback;

  // A pair of colliders in contact; a is the one registered first. Entries whose collider left the
  // world are cleared (a == nullptr) and skipped.
  struct ContactPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t sequenceA = 0;
    std::uint64_t sequenceB = 0;
    float distance = 0.0f;  // smallest contact distance of the pair in this step
    Vector3 point;
  };

  // Registration, from the components' OnEnabled / OnDisabled.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void ReplaceCollider(Collider& collider);  // after a change of kind (trigger flag)
  void BodyKindChanged(Rigidbody& body);     // after a change of kinematic flag
  // The dirty lists: what Sync visits. A collider is queued when its object moved, its layer or
  // shape changed; a body when its object moved, its layer, shape or kind changed, or an attached
  // collider moved; a body with a pending MovePosition / MoveRotation waits in its own list, which
  // only a step applies.
  void QueueCollider(Collider& collider);
  void QueueBody(Rigidbody& body);
  void QueueMove(Rigidbody& body);
  // WriteBack moves a body's object to where Bullet put the body: the body and the colliders on that
  // object (in it, not below it) are brought up to date there and then, not queued.
  static bool WrittenBack(const Collider& collider, const Rigidbody& body);
  bool WrittenBack(const Collider& collider) const;  // while writing back

  Rigidbody* ResolveBody(const Collider& collider, bool& pending) const;
  void PlaceCollider(Collider& collider);
  void Unplace(Collider& collider);
  void ReleaseBodyShape(Rigidbody& body);
  bool SetsAside(const Collider& collider, int layer) const;
  void NoteBodyLayer(int layer);
  void ReviewAside();
  void InsertStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  void UpdateAsideBox(Collider& collider);
  void TakeCleanupFromAside();
  void RebuildBody(Rigidbody& body);
  void RemoveFromBullet(Rigidbody& body);
  void AddToBullet(Rigidbody& body);
  void Teleport(Rigidbody& body, const Vector3& position, const Quaternion& rotation, bool keepKinematicSweep);
  void BuildShape(Collider& collider);
  void SyncCollider(Collider& collider);
  void SyncBody(Rigidbody& body);
  void ApplyMove(Rigidbody& body);
  void SizePools(Scene& scene);
  void ReserveBlocks(const std::vector<Collider*>& colliders);
  void PairTriggers();
  void Sync(bool applyMoves);
  template <class T, class Visit>
  static void Drain(std::vector<T*>& list, bool T::*queued, Visit&& visit);
  void WriteBack();
  void TakeContact(const btPersistentManifold& manifold);  // from the near callback, during the step
  void SortFoundContacts();
  void DeliverContacts(Scene& scene);
  void ForgetContacts(const Collider& collider);
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  bool IsDynamic(const Collider& collider) const;
  int FilterMask(int layer) const;

  class Dispatcher;
  class Solver;
  class Dynamics;

  std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
  // Bullet's pools of contact manifolds and pair algorithms, sized for the scene at its first step.
  std::unique_ptr<btPoolAllocator> m_manifoldPool;
  std::unique_ptr<btPoolAllocator> m_algorithmPool;
  std::unique_ptr<Dispatcher> m_dispatcher;
  // The pairs of both trees below; it knows each proxy's pairs, so that taking one out does not walk
  // them all.
  std::unique_ptr<PairCache> m_pairCache;
  std::unique_ptr<btDbvtBroadphase> m_broadphase;
  // The query tree of the colliders set aside. It shares Bullet's pair cache (and the sequence of
  // proxy ids, by which the cache tells pairs apart), so that their pairs with triggers are pairs
  // like any other; it never searches for pairs itself.
  std::unique_ptr<btDbvtBroadphase> m_aside;
  std::unique_ptr<Solver> m_solver;
  std::unique_ptr<Dynamics> m_world;
  std::unique_ptr<Filter> m_filter;

  Scene* m_scene = nullptr;  // learnt from the first registration; the scene owns this system
  Vector3 m_gravity{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, LayerMask::LAYER_COUNT> m_layerMatrix{};  // row n: layers that collide with n
  // Layers of the scene's bodies at the first step (pooled ones included) and of every body put into
  // Bullet since: never cleared, so that a pooled body coming and going does not move the colliders
  // it can meet in and out of the broadphase every time.
  std::uint32_t m_bodyLayers = 0;
  std::vector<Collider*> m_colliders;  // registered, in registration order
  std::vector<Rigidbody*> m_bodies;    // registered, in registration order
  std::vector<Collider*> m_queryResults;
  std::vector<ContactPair> m_touching;  // pairs touching after the last step, sorted
  std::vector<ContactPair> m_found;     // pairs found by the current step, sorted
  std::vector<ContactPair> m_started;   // pairs that started touching in the current step
  std::vector<Collider*> m_claimBuffer;
  std::vector<Collider*> m_subtreeBuffer;  // AddBody's candidates, borrowed within one call
  std::vector<Collider*> m_standaloneTriggers;  // placed as their own world objects, in placement order
  std::vector<Collider*> m_dirtyColliders;  // see QueueCollider; each at most once (Collider::m_queued)
  std::vector<Rigidbody*> m_dirtyBodies;
  std::vector<Rigidbody*> m_movingBodies;
  std::size_t m_contactPoints = 0;  // of the last step's manifolds
  Rigidbody* m_writingBack = nullptr;  // the body WriteBack is moving the object of
  std::uint64_t m_nextSequence = 0;
  std::uint64_t m_nextRegistration = 0;  // order of registrations: the dirty lists are visited in it
  bool m_poolsSized = false;
  // At least CROWD_BODIES bodies awake at the step's start: the broadphase searches the pairs of
  // moved leaves in one pass, every island is solved as a crowd (see PhysicsStep).
  bool m_busy = false;
};

}  // namespace engine
