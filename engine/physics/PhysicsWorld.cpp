#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btPoolAllocator.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletBridge.h"
#include "engine/physics/bullet/BulletHeap.h"
#include "engine/physics/bullet/PairCache.h"
#include "engine/scene/Scene.h"

namespace engine {

using namespace bullet_bridge;

namespace {

// A pair starts touching at this contact distance or closer (world units); once touching it stays
// so while Bullet keeps a contact point for it (up to its breaking threshold, about 0.02), so that
// a body resting on the ground does not start touching it again at every step.
constexpr float START_TOUCH_DISTANCE = ShapeGeometry::TOUCH_TOLERANCE;
// An attached collider whose pose relative to its body changed by less than this (units, or
// quaternion components) is not re-placed: rounding of transforms written back must not churn.
constexpr float OFFSET_TOLERANCE = 1e-5f;

// Bullet's pools of contact manifolds and pair algorithms hold this many per collider of the scene
// (active or pooled), and never fewer than MIN_POOL_ENTRIES: a collider meets the ground and a few
// neighbours at a time, never more than a handful, so the pools cover any load the scene can reach
// and no manifold is taken from the heap during a run.
constexpr int POOL_ENTRIES_PER_COLLIDER = 8;
constexpr int MIN_POOL_ENTRIES = 1024;
// Pairs touching at once, per collider of the scene, that the contact lists make room for.
constexpr std::size_t PAIRS_PER_COLLIDER = 4;
// Per body of the scene (pooled ones included), room made at the first step in Bullet's own arrays:
// broadphase pairs (limbs in a heap overlap the boxes of a handful of others) and solver rows (up
// to four contact points per touching pair, a body touching a few at a time). A busier road than
// that still works; Bullet then grows its arrays.
constexpr std::size_t BROADPHASE_PAIRS_PER_BODY = 12;
constexpr std::size_t SOLVER_ROWS_PER_BODY = 8;

// Debris settles for less: bodies at rest fall asleep after this long rather than Bullet's 2 s, so
// that limbs lying on the road cost nothing for the rest of their life (a copy lives 2 s). How a limb
// flies and when it lands do not change. Fewer solver passes than Bullet's 10 for every island would
// not do: 8 limbs already land up to 6 frames later or earlier.
constexpr float SLEEP_AFTER_SECONDS = 0.5f;
// A crowd of debris (an island of at least this many bodies: limbs heaped on a busy road) settles
// for less: fewer solver passes, no gyroscopic term (the spin of a limb tumbling through the air;
// in a heap limbs hardly spin), and bodies pushed apart through their velocities rather than in a
// separate pass over the positions (Bullet's split impulse). So does every island of a busy step
// (at least this many bodies awake in the world): on a road that busy no one limb is watched, and
// the step's cost is what the debris costs. A few copies apart or on top of each other (18 limbs)
// keep Bullet's settings and land as they always did. A heap settles a little softer; it is gone
// within seconds anyway.
constexpr int CROWD_BODIES = 32;
constexpr int CROWD_SOLVER_PASSES = 4;

int LayerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }

bool NearlyEqual(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) <= OFFSET_TOLERANCE && std::fabs(a.y - b.y) <= OFFSET_TOLERANCE &&
         std::fabs(a.z - b.z) <= OFFSET_TOLERANCE;
}

bool NearlyEqual(const Quaternion& a, const Quaternion& b) {
  return std::fabs(a.x - b.x) <= OFFSET_TOLERANCE && std::fabs(a.y - b.y) <= OFFSET_TOLERANCE &&
         std::fabs(a.z - b.z) <= OFFSET_TOLERANCE && std::fabs(a.w - b.w) <= OFFSET_TOLERANCE;
}

// The pose (position, rotation) of `worldPosition, worldRotation` in the frame of `framePosition,
// frameRotation`.
void Relative(const Vector3& framePosition, const Quaternion& frameRotation, const Vector3& worldPosition,
              const Quaternion& worldRotation, Vector3& position, Quaternion& rotation) {
  const Quaternion inverse = frameRotation.Inverse();
  position = inverse * (worldPosition - framePosition);
  rotation = (inverse * worldRotation).Normalized();
}

// The box Bullet gives a collision object that moved (its shape's box grown by the distance at
// which contacts are kept), for objects that Bullet's world does not hold.
void ContactBox(const btCollisionObject& object, btVector3& min, btVector3& max) {
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  min -= threshold;
  max += threshold;
}

bool PairLess(const auto& x, const auto& y) {
  return x.sequenceA != y.sequenceA ? x.sequenceA < y.sequenceA : x.sequenceB < y.sequenceB;
}

}  // namespace

// Bullet's dispatcher, drawing its manifolds and pair algorithms from the world's own pools.
class PhysicsWorld::Dispatcher : public btCollisionDispatcher {
public:
  Dispatcher(btCollisionConfiguration* configuration, PhysicsWorld& world)
      : btCollisionDispatcher(configuration), m_world(world) {
    m_pairManifolds.reserve(8);  // a compound pair has one manifold per child shape touching
  }
  // Only while no manifold or algorithm is out: each goes back to the pool it came from.
  void UsePools(btPoolAllocator& manifolds, btPoolAllocator& algorithms) {
    m_persistentManifoldPoolAllocator = &manifolds;
    m_collisionAlgorithmPoolAllocator = &algorithms;
  }

  // Pairs stay in the cache while their broadphase leaves (grown by a margin) overlap; in a heap of
  // debris most of them are not touching. A pair whose boxes (the shapes' own, with the contact
  // distance) are apart cannot touch: its contacts are cleared, as the narrow phase would clear
  // them, without running it.
  //
  // The contacts a pair keeps after its narrow phase are those it has at the end of the step (the
  // solver and the integration do not touch them), so the world takes them here, while the
  // manifolds are still in the cache, rather than in a walk over every manifold after the step.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    const bool near = TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
    if (near) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (!pair.m_algorithm) return;
    Dispatcher& self = static_cast<Dispatcher&>(dispatcher);
    btManifoldArray& manifolds = self.m_pairManifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
      if (manifolds[i]->getNumContacts() == 0) continue;
      if (near) {
        self.m_world.TakeContact(*manifolds[i]);
      } else {
        manifolds[i]->clearManifold();
      }
    }
  }

private:
  PhysicsWorld& m_world;            // takes the contacts
  btManifoldArray m_pairManifolds;  // borrowed within one NearCallback
};

// Bullet's solver, with room made in advance in the arrays it fills at every step. The world hands
// it one island at a time (no batching), so that it can tell a crowd.
class PhysicsWorld::Solver : public btSequentialImpulseConstraintSolver {
public:
  void SetBusy(bool busy) { m_busy = busy; }  // for the coming step: every island is a crowd

  btScalar solveGroup(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds, int manifoldCount,
                      btTypedConstraint** constraints, int constraintCount, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
    if (bodyCount < CROWD_BODIES && !m_busy) {
      return btSequentialImpulseConstraintSolver::solveGroup(bodies, bodyCount, manifolds, manifoldCount, constraints,
                                                             constraintCount, info, debugDrawer, dispatcher);
    }
    btContactSolverInfo crowd = info;
    crowd.m_numIterations = CROWD_SOLVER_PASSES;
    crowd.m_splitImpulse = false;
    // The solver reads the gyroscopic flag when it sets a body up; every body has Bullet's default
    // one, which it gets back once solved, so that a limb leaving the heap spins as before.
    SetGyroscopic(bodies, bodyCount, false);
    const btScalar residual = btSequentialImpulseConstraintSolver::solveGroup(
        bodies, bodyCount, manifolds, manifoldCount, constraints, constraintCount, crowd, debugDrawer, dispatcher);
    SetGyroscopic(bodies, bodyCount, true);
    return residual;
  }

  void Reserve(int bodies, int rows) {
    m_tmpSolverBodyPool.reserve(bodies);
    m_tmpSolverContactConstraintPool.reserve(rows);
    m_tmpSolverContactFrictionConstraintPool.reserve(rows);
    m_orderTmpConstraintPool.reserve(rows);
    m_orderFrictionConstraintPool.reserve(rows);
  }

private:
  bool m_busy = false;

  static void SetGyroscopic(btCollisionObject** bodies, int bodyCount, bool on) {
    for (int i = 0; i < bodyCount; ++i) {
      btRigidBody* body = btRigidBody::upcast(bodies[i]);
      if (!body) continue;
      const int flags = body->getFlags();
      body->setFlags(on ? flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY : flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
  }
};

// Bullet's world without its pass for swept contacts: that pass predicts the motion of every awake
// body once more per step, to find those moving faster than their continuous-collision threshold,
// and no body here has one (Bullet's default, none: a limb moves little next to its size in a step).
//
// A busy step solves every island alike (as a crowd), so it hands the solver all of them at once:
// the awake bodies and the contacts between them, in the order Bullet keeps them, rather than island
// by island after sorting the contacts by island (a sort that is a tenth of the solver's own cost on
// a busy road). Islands share no moving body: only the order in which an island's contacts are
// solved changes.
class PhysicsWorld::Dynamics : public btDiscreteDynamicsWorld {
public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void SetBusy(bool busy) { m_busy = busy; }  // for the coming step
  void Reserve(std::size_t bodies, std::size_t manifolds) {
    m_awakeBodies.reserve(bodies);
    m_awakeManifolds.reserve(manifolds);
  }

protected:
  void createPredictiveContacts(btScalar) override {}

  void solveConstraints(btContactSolverInfo& info) override {
    // The world has no joints: the contacts are all there is to solve.
    if (!m_busy || getNumConstraints() > 0) {
      btDiscreteDynamicsWorld::solveConstraints(info);
      return;
    }
    btDispatcher& dispatcher = *getDispatcher();
    // Wakes or puts to sleep whole islands, as Bullet's own pass does before it solves them.
    m_islandManager->buildIslands(&dispatcher, this);
    m_awakeBodies.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isStaticOrKinematicObject() && body->isActive()) m_awakeBodies.push_back(body);
    }
    // What Bullet solves of each manifold: one with a contact response whose moving side is awake
    // (kinematic and static bodies belong to no island).
    m_awakeManifolds.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      if (manifold->getNumContacts() == 0) continue;
      const btCollisionObject* body0 = manifold->getBody0();
      const btCollisionObject* body1 = manifold->getBody1();
      const btCollisionObject* moving = !body0->isStaticOrKinematicObject() ? body0 : body1;
      if (moving->isStaticOrKinematicObject() || !moving->isActive()) continue;
      if (!dispatcher.needsResponse(body0, body1)) continue;
      m_awakeManifolds.push_back(manifold);
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), dispatcher.getNumManifolds());
    if (!m_awakeBodies.empty()) {
      m_constraintSolver->solveGroup(m_awakeBodies.data(), static_cast<int>(m_awakeBodies.size()),
                                     m_awakeManifolds.data(), static_cast<int>(m_awakeManifolds.size()), nullptr, 0,
                                     info, getDebugDrawer(), &dispatcher);
    }
    m_constraintSolver->allSolved(info, getDebugDrawer());
  }

private:
  bool m_busy = false;
  std::vector<btCollisionObject*> m_awakeBodies;        // borrowed within one step
  std::vector<btPersistentManifold*> m_awakeManifolds;  // borrowed within one step
};

// Decides which broadphase pairs are worth a narrowphase: layers that collide, and a trigger or a
// dynamic body on at least one side (two static or kinematic solids never report anything).
struct PhysicsWorld::Filter : public btOverlapFilterCallback {

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const Side side0 = Describe(object0);
    const Side side1 = Describe(object1);
    if (!side0.trigger && !side1.trigger && !side0.dynamic && !side1.dynamic) return false;
    // A trigger riding on a body never reports that body's own colliders.
    if (side0.trigger && side1.body && side0.trigger->AttachedRigidbody() == side1.body) return false;
    if (side1.trigger && side0.body && side1.trigger->AttachedRigidbody() == side0.body) return false;
    return true;
  }

private:
  struct Side {
    Collider* trigger = nullptr;
    Rigidbody* body = nullptr;
    bool dynamic = false;
  };

  static Side Describe(const btCollisionObject* object) {
    Side side;
    if (object->getUserIndex() == STANDALONE_COLLIDER) {
      auto* collider = static_cast<Collider*>(object->getUserPointer());
      if (collider->IsTrigger()) side.trigger = collider;
    } else if (object->getUserIndex() == RIGID_BODY) {
      side.body = static_cast<Rigidbody*>(object->getUserPointer());
      side.dynamic = !side.body->IsKinematic();
    }
    return side;
  }
};

// Collects, for a box query, the colliders of the broadphase candidates that really touch the box.
struct PhysicsWorld::QueryCallback : public btBroadphaseAabbCallback {
  QueryCallback(PhysicsWorld& world, const Vector3& centre, const Vector3& halfSize, const Quaternion& rotation,
                LayerMask mask)
      : m_world(world), m_centre(centre), m_halfSize(halfSize), m_rotation(rotation), m_mask(mask) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == STANDALONE_COLLIDER) {
      Test(*static_cast<Collider*>(object->getUserPointer()));
    } else if (object->getUserIndex() == RIGID_BODY) {
      for (Collider* collider : static_cast<Rigidbody*>(object->getUserPointer())->m_colliders) Test(*collider);
    }
    return true;
  }

private:
  void Test(Collider& collider) {
    if (!m_mask.Contains(collider.GetObject().Layer())) return;
    if (!collider.m_geometry.TouchesBox(collider.m_worldCenter, collider.m_worldRotation, m_centre, m_halfSize,
                                        m_rotation)) {
      return;
    }
    m_world.m_queryResults.push_back(&collider);
  }

  PhysicsWorld& m_world;
  Vector3 m_centre;
  Vector3 m_halfSize;
  Quaternion m_rotation;
  LayerMask m_mask;
};

PhysicsWorld::PhysicsWorld() {
  bullet_heap::Install();
  // The configuration's own pools serve until SizePools replaces them at the first step.
  btDefaultCollisionConstructionInfo construction;
  construction.m_defaultMaxPersistentManifoldPoolSize = MIN_POOL_ENTRIES;
  construction.m_defaultMaxCollisionAlgorithmPoolSize = MIN_POOL_ENTRIES;
  m_configuration = std::make_unique<btDefaultCollisionConfiguration>(construction);
  m_dispatcher = std::make_unique<Dispatcher>(m_configuration.get(), *this);
  m_dispatcher->setNearCallback(&Dispatcher::NearCallback);
  m_pairCache = std::make_unique<PairCache>();
  m_broadphase = std::make_unique<btDbvtBroadphase>(m_pairCache.get());
  m_aside = std::make_unique<btDbvtBroadphase>(m_pairCache.get());
  m_aside->m_deferedcollide = true;
  // What is set aside mostly walks at a steady pace: its leaf reaches ahead of it by half its size,
  // so that the tree updates it every few steps rather than at every one.
  m_aside->setVelocityPrediction(1.0f);
  m_standaloneTriggers.reserve(16);
  m_solver = std::make_unique<Solver>();
  m_world = std::make_unique<Dynamics>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                      m_configuration.get());
  m_filter = std::make_unique<Filter>();
  m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
  m_world->setGravity(ToBullet(m_gravity));
  // Islands share no moving body, so solving them one by one gives what solving them in batches
  // gives; it only lets the solver see each island's size.
  m_world->getSolverInfo().m_minimumSolverBatchSize = 1;
  gDeactivationTime = SLEEP_AFTER_SECONDS;
  // Bullet recomputes the boxes of awake objects only: sleeping bodies do not move, and every
  // teleport, reshape and move of a collider without a body updates its box when it happens.
  m_world->setForceUpdateAllAabbs(false);
  m_layerMatrix.fill(0xFFFFFFFFu);
  // Warm buffers so that the first queries and steps of a run do not allocate.
  m_queryResults.reserve(64);
  m_touching.reserve(64);
  m_found.reserve(64);
  m_started.reserve(64);
  m_claimBuffer.reserve(16);
  m_subtreeBuffer.reserve(16);
  // A busy road holds a few hundred colliders at once (enemies, limbs, zones, scenery).
  m_colliders.reserve(512);
  m_bodies.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every collider and body left with its scene's teardown; take out any that remain
  // before the Bullet world goes, so that none keeps a dangling world.
  for (Collider* collider : m_colliders) {
    if (collider->m_placement == Collider::Placement::STANDALONE) RemoveStandalone(*collider);
    collider->m_placement = Collider::Placement::NONE;
    collider->m_body = nullptr;
    collider->m_world = nullptr;
  }
  for (Rigidbody* body : m_bodies) {
    if (body->m_inBulletWorld) m_world->removeRigidBody(body->m_body.get());
    body->m_inBulletWorld = false;
    body->m_colliders.clear();
    body->m_world = nullptr;
  }
  m_world.reset();
}

PhysicsWorld* PhysicsWorld::Of(Scene& scene) { return scene.GetSystem<PhysicsWorld>(); }

std::size_t PhysicsWorld::SetAsideCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_colliders.begin(), m_colliders.end(), [](const Collider* collider) { return collider->m_setAside; }));
}

std::uint64_t PhysicsWorld::BackendAllocationCount() { return bullet_heap::HeapAllocations(); }

PhysicsWorld::Statistics PhysicsWorld::LastStep() const {
  return {static_cast<std::size_t>(m_broadphase->getOverlappingPairCache()->getNumOverlappingPairs()),
          m_touching.size(), m_contactPoints};
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  m_gravity = gravity;
  m_world->setGravity(ToBullet(gravity));
  for (Rigidbody* body : m_bodies) {
    body->ApplyGravity();
    if (!body->m_isKinematic) body->m_body->activate(true);
  }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  assert(layerA >= 0 && layerA < LayerMask::LAYER_COUNT && layerB >= 0 && layerB < LayerMask::LAYER_COUNT &&
         "layers are 0-31");
  if (layerA < 0 || layerA >= LayerMask::LAYER_COUNT || layerB < 0 || layerB >= LayerMask::LAYER_COUNT) return;
  const auto bitA = 1u << static_cast<unsigned>(layerA);
  const auto bitB = 1u << static_cast<unsigned>(layerB);
  if (collide) {
    m_layerMatrix[layerA] |= bitB;
    m_layerMatrix[layerB] |= bitA;
  } else {
    m_layerMatrix[layerA] &= ~bitB;
    m_layerMatrix[layerB] &= ~bitA;
  }
  // Bullet filters pairs only when they form: put everything in again under the new matrix.
  for (Collider* collider : m_colliders) {
    if (collider->m_placement != Collider::Placement::STANDALONE) continue;
    RemoveStandalone(*collider);
    InsertStandalone(*collider);
  }
  for (Rigidbody* body : m_bodies) {
    if (!body->m_inBulletWorld) continue;
    RemoveFromBullet(*body);
    AddToBullet(*body);
  }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= LayerMask::LAYER_COUNT || layerB < 0 || layerB >= LayerMask::LAYER_COUNT) return false;
  return (m_layerMatrix[layerA] & (1u << static_cast<unsigned>(layerB))) != 0;
}

int PhysicsWorld::FilterMask(int layer) const { return static_cast<int>(m_layerMatrix[layer]); }

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  assert(!collider.m_world && "a collider registers once per enabling");
  m_scene = &collider.GetScene();
  collider.m_world = this;
  if (!collider.m_hasSequence) {
    collider.m_sequence = m_nextSequence++;
    collider.m_hasSequence = true;
  }
  collider.m_registration = m_nextRegistration++;
  m_colliders.push_back(&collider);
  Transform& transform = collider.GetTransform();
  transform.AddObserver(collider);
  collider.m_worldCenter = transform.TransformPoint(collider.m_center);
  collider.m_worldRotation = transform.Rotation();
  const ShapeGeometry geometry = collider.ScaledGeometry(transform.LossyScale());
  if (!collider.m_shape || geometry != collider.m_geometry) {
    collider.m_geometry = geometry;
    BuildShape(collider);
  }
  PlaceCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  collider.GetTransform().RemoveObserver(collider);
  if (collider.m_queued) {
    std::erase(m_dirtyColliders, &collider);
    collider.m_queued = false;
  }
  Unplace(collider);
  std::erase(m_colliders, &collider);
  ForgetContacts(collider);
  collider.m_world = nullptr;
}

void PhysicsWorld::ReplaceCollider(Collider& collider) {
  RemoveCollider(collider);
  AddCollider(collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  assert(!body.m_world && "a body registers once per enabling");
  m_scene = &body.GetScene();
  body.m_world = this;
  body.m_registration = m_nextRegistration++;
  m_bodies.push_back(&body);
  body.GetTransform().AddObserver(body);
  // Claim the registered solid colliders of the subtree that have no closer body, in order of
  // registration. Only the subtree is visited: a limb enabled on a busy road must not pay for
  // every collider of the scene.
  m_subtreeBuffer.clear();
  body.GetObject().GetComponentsInChildren(m_subtreeBuffer, true);
  std::erase_if(m_subtreeBuffer, [this](const Collider* collider) { return collider->m_world != this; });
  std::sort(m_subtreeBuffer.begin(), m_subtreeBuffer.end(),
            [](const Collider* a, const Collider* b) { return a->m_registration < b->m_registration; });
  for (Collider* collider : m_subtreeBuffer) {
    if (collider->m_isTrigger || collider->m_body == &body) continue;
    bool pending = false;
    if (ResolveBody(*collider, pending) != &body) continue;
    Unplace(*collider);
    collider->m_placement = Collider::Placement::IN_BODY;
    collider->m_body = &body;
    body.m_colliders.push_back(collider);
  }
  m_subtreeBuffer.clear();
  const Transform& transform = body.GetTransform();
  body.m_syncedPosition = transform.Position();
  body.m_syncedRotation = transform.Rotation();
  body.ApplyGravity();
  body.m_shapeDirty = true;
  QueueBody(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  body.GetTransform().RemoveObserver(body);
  if (body.m_queued) {
    std::erase(m_dirtyBodies, &body);
    body.m_queued = false;
  }
  if (body.m_moveQueued) {
    std::erase(m_movingBodies, &body);
    body.m_moveQueued = false;
  }
  RemoveFromBullet(body);
  body.m_world = nullptr;
  std::erase(m_bodies, &body);
  m_claimBuffer.assign(body.m_colliders.begin(), body.m_colliders.end());
  body.m_colliders.clear();
  ReleaseBodyShape(body);
  for (Collider* collider : m_claimBuffer) {
    collider->m_body = nullptr;
    collider->m_placement = Collider::Placement::NONE;
    // A collider on an object being deactivated is about to be disabled too: wait for that.
    if (!collider->GetObject().ActiveInHierarchy()) {
      collider->m_placement = Collider::Placement::PARKED;
      continue;
    }
    PlaceCollider(*collider);
  }
  m_claimBuffer.clear();
  btRigidBody& bullet = *body.m_body;
  bullet.setLinearVelocity(btVector3(0, 0, 0));
  bullet.setAngularVelocity(btVector3(0, 0, 0));
  bullet.clearForces();
  body.m_hasMovePosition = false;
  body.m_hasMoveRotation = false;
  body.m_movedThisStep = false;
  body.ApplyGravity();
}

void PhysicsWorld::BodyKindChanged(Rigidbody& body) {
  RemoveFromBullet(body);
  body.m_shapeDirty = true;
  QueueBody(body);
}

void PhysicsWorld::QueueCollider(Collider& collider) {
  if (collider.m_queued || WrittenBack(collider)) return;
  collider.m_queued = true;
  m_dirtyColliders.push_back(&collider);
}

void PhysicsWorld::QueueBody(Rigidbody& body) {
  if (body.m_queued || body.m_world != this || &body == m_writingBack) return;
  body.m_queued = true;
  m_dirtyBodies.push_back(&body);
}

bool PhysicsWorld::WrittenBack(const Collider& collider, const Rigidbody& body) {
  return collider.m_body == &body && &collider.GetObject() == &body.GetObject();
}

bool PhysicsWorld::WrittenBack(const Collider& collider) const {
  return m_writingBack && WrittenBack(collider, *m_writingBack);
}

void PhysicsWorld::QueueMove(Rigidbody& body) {
  if (body.m_moveQueued) return;
  body.m_moveQueued = true;
  m_movingBodies.push_back(&body);
}

Rigidbody* PhysicsWorld::ResolveBody(const Collider& collider, bool& pending) const {
  pending = false;
  for (const SceneObject* object = &collider.GetObject(); object; object = object->Parent()) {
    Rigidbody* body = object->GetComponent<Rigidbody>();
    if (!body) continue;
    if (body->m_world == this) return body;
    // Enabled on an active object but not yet registered: it is being enabled in this same
    // activation and will claim the collider.
    if (body->IsEnabled() && object->ActiveInHierarchy() && !body->IsActiveAndEnabled()) {
      pending = true;
      return nullptr;
    }
  }
  return nullptr;
}

void PhysicsWorld::PlaceCollider(Collider& collider) {
  bool pending = false;
  Rigidbody* body = collider.m_isTrigger ? nullptr : ResolveBody(collider, pending);
  if (body) {
    collider.m_placement = Collider::Placement::IN_BODY;
    collider.m_body = body;
    body->m_colliders.push_back(&collider);
    ReleaseBodyShape(*body);
    body->m_shapeDirty = true;
    QueueBody(*body);
  } else if (pending) {
    collider.m_placement = Collider::Placement::PARKED;
  } else {
    InsertStandalone(collider);
  }
}

void PhysicsWorld::Unplace(Collider& collider) {
  switch (collider.m_placement) {
    case Collider::Placement::STANDALONE:
      RemoveStandalone(collider);
      break;
    case Collider::Placement::IN_BODY: {
      Rigidbody& body = *collider.m_body;
      std::erase(body.m_colliders, &collider);
      ReleaseBodyShape(body);
      body.m_shapeDirty = true;
      QueueBody(body);
      break;
    }
    case Collider::Placement::PARKED:
    case Collider::Placement::NONE:
      break;
  }
  collider.m_body = nullptr;
  collider.m_placement = Collider::Placement::NONE;
}

void PhysicsWorld::InsertStandalone(Collider& collider) {
  if (!collider.m_standalone) {
    collider.m_standalone = std::make_unique<btCollisionObject>();
    collider.m_standalone->setUserPointer(&collider);
    collider.m_standalone->setUserIndex(STANDALONE_COLLIDER);
  }
  btCollisionObject& object = *collider.m_standalone;
  object.setCollisionShape(collider.m_shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.m_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Kept awake, so that Bullet still pairs it with things that do not move either.
  object.forceActivationState(DISABLE_DEACTIVATION);
  object.setWorldTransform(MakeTransform(collider.m_worldCenter, collider.m_worldRotation));
  const int layer = collider.GetObject().Layer();
  collider.m_filterLayer = layer;
  collider.m_placement = Collider::Placement::STANDALONE;
  if (SetsAside(collider, layer)) {
    btVector3 min;
    btVector3 max;
    ContactBox(object, min, max);
    m_aside->m_gid = m_broadphase->m_gid;
    object.setBroadphaseHandle(m_aside->createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                                                    LayerBit(layer), FilterMask(layer), m_dispatcher.get()));
    m_broadphase->m_gid = m_aside->m_gid;
    collider.m_setAside = true;
    return;
  }
  m_world->addCollisionObject(&object, LayerBit(layer), FilterMask(layer));
  if (collider.m_isTrigger) m_standaloneTriggers.push_back(&collider);
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
  collider.m_placement = Collider::Placement::NONE;
  btCollisionObject& object = *collider.m_standalone;
  if (collider.m_setAside) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    m_aside->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher.get());
    m_aside->destroyProxy(proxy, m_dispatcher.get());
    object.setBroadphaseHandle(nullptr);
    collider.m_setAside = false;
    TakeCleanupFromAside();
    return;
  }
  if (collider.m_isTrigger) std::erase(m_standaloneTriggers, &collider);
  m_world->removeCollisionObject(&object);
}

// A solid collider without a body pairs with triggers and dynamic bodies only (see Filter): with
// no body on any layer it meets, only triggers can pair with it, and PairTriggers finds those.
// Until its first step the world has not seen the scene's bodies (pooled ones included), so it
// keeps everything in Bullet's broadphase.
bool PhysicsWorld::SetsAside(const Collider& collider, int layer) const {
  return m_poolsSized && !collider.m_isTrigger && (m_layerMatrix[layer] & m_bodyLayers) == 0;
}

// Before a body goes into Bullet on a layer no body had: the colliders set aside that it can meet
// go into the broadphase first, where its pair search finds them.
void PhysicsWorld::NoteBodyLayer(int layer) {
  const auto bit = 1u << static_cast<unsigned>(layer);
  if ((m_bodyLayers & bit) != 0) return;
  m_bodyLayers |= bit;
  ReviewAside();
}

// Moves each standalone collider, in registration order, to where SetsAside now puts it.
void PhysicsWorld::ReviewAside() {
  for (Collider* collider : m_colliders) {
    if (collider->m_placement != Collider::Placement::STANDALONE) continue;
    if (collider->m_setAside == SetsAside(*collider, collider->m_filterLayer)) continue;
    RemoveStandalone(*collider);
    InsertStandalone(*collider);
  }
}

void PhysicsWorld::UpdateAsideBox(Collider& collider) {
  btVector3 min;
  btVector3 max;
  ContactBox(*collider.m_standalone, min, max);
  m_aside->setAabb(collider.m_standalone->getBroadphaseHandle(), min, max, m_dispatcher.get());
  TakeCleanupFromAside();
}

// A change to the query tree asks, as it would in Bullet's broadphase, for a clean-up pass over the
// pairs at the next step, which drops the pairs whose boxes parted (the two share their pairs).
void PhysicsWorld::TakeCleanupFromAside() {
  if (!m_aside->m_needcleanup) return;
  m_broadphase->m_needcleanup = true;
  m_aside->m_needcleanup = false;
}

// Takes the body out of Bullet and lets go of its colliders' shapes, which may be about to change.
void PhysicsWorld::ReleaseBodyShape(Rigidbody& body) {
  RemoveFromBullet(body);
  body.m_body->setCollisionShape(body.m_emptyShape.get());
  if (body.m_compound) {
    while (body.m_compound->getNumChildShapes() > 0) {
      body.m_compound->removeChildShapeByIndex(body.m_compound->getNumChildShapes() - 1);
    }
  }
}

void PhysicsWorld::RemoveFromBullet(Rigidbody& body) {
  if (!body.m_inBulletWorld) return;
  m_world->removeRigidBody(body.m_body.get());
  body.m_inBulletWorld = false;
}

void PhysicsWorld::AddToBullet(Rigidbody& body) {
  if (body.m_inBulletWorld) return;
  const int layer = body.GetObject().Layer();
  body.m_filterLayer = layer;
  const bool hasShape = !body.m_colliders.empty();
  if (hasShape) NoteBodyLayer(layer);
  m_world->addRigidBody(body.m_body.get(), hasShape ? LayerBit(layer) : 0, hasShape ? FilterMask(layer) : 0);
  body.m_inBulletWorld = true;
  body.ApplyGravity();
}

// Puts the body's shape together from its colliders and puts it (back) into Bullet at its
// object's pose. With one collider the body is centred on it; with several, on the object.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
  ReleaseBodyShape(body);
  for (Collider* collider : body.m_colliders) SyncCollider(*collider);
  ReleaseBodyShape(body);  // the sync above may have rebuilt a shape; start clean again
  const Transform& transform = body.GetTransform();
  const Vector3 position = transform.Position();
  const Quaternion rotation = transform.Rotation();
  body.m_offsetPosition = Vector3::Zero();
  body.m_offsetRotation = Quaternion::Identity();
  btCollisionShape* shape = body.m_emptyShape.get();
  if (body.m_colliders.size() == 1) {
    const Collider& collider = *body.m_colliders.front();
    Relative(position, rotation, collider.m_worldCenter, collider.m_worldRotation, body.m_offsetPosition,
             body.m_offsetRotation);
    shape = collider.m_shape.get();
  } else if (body.m_colliders.size() > 1) {
    if (!body.m_compound) body.m_compound = std::make_unique<btCompoundShape>();
    for (const Collider* collider : body.m_colliders) {
      Vector3 childPosition;
      Quaternion childRotation;
      Relative(position, rotation, collider->m_worldCenter, collider->m_worldRotation, childPosition, childRotation);
      body.m_compound->addChildShape(MakeTransform(childPosition, childRotation), collider->m_shape.get());
    }
    shape = body.m_compound.get();
  }
  body.m_body->setCollisionShape(shape);
  body.ApplyMassProperties();
  body.m_syncedPosition = position;
  body.m_syncedRotation = rotation;
  Teleport(body, position, rotation, false);
  AddToBullet(body);
  m_world->updateSingleAabb(body.m_body.get());
  body.m_shapeDirty = false;
  body.m_offsetsDirty = false;
}

void PhysicsWorld::Teleport(Rigidbody& body, const Vector3& position, const Quaternion& rotation,
                            bool keepKinematicSweep) {
  const btTransform pose =
      MakeTransform(position + rotation * body.m_offsetPosition, (rotation * body.m_offsetRotation).Normalized());
  btRigidBody& bullet = *body.m_body;
  bullet.setWorldTransform(pose);
  // A kinematic body moved through the physics keeps its previous pose here, so that Bullet gives
  // it the velocity of the sweep and it pushes what it meets.
  if (!keepKinematicSweep) bullet.setInterpolationWorldTransform(pose);
  bullet.updateInertiaTensor();
  if (!body.m_isKinematic) bullet.activate(true);
  if (body.m_inBulletWorld) m_world->updateSingleAabb(&bullet);
}

void PhysicsWorld::BuildShape(Collider& collider) {
  bullet_heap::Install();
  const ShapeGeometry& geometry = collider.m_geometry;
  std::unique_ptr<btCollisionShape> shape;
  switch (geometry.kind) {
    case ShapeGeometry::Kind::BOX:
      shape = std::make_unique<btBoxShape>(ToBullet(geometry.halfExtents));
      break;
    case ShapeGeometry::Kind::SPHERE:
      shape = std::make_unique<btSphereShape>(geometry.radius);
      break;
    case ShapeGeometry::Kind::CAPSULE: {
      const float height = geometry.halfSegment * 2.0f;
      if (geometry.axis == 0) shape = std::make_unique<btCapsuleShapeX>(geometry.radius, height);
      if (geometry.axis == 1) shape = std::make_unique<btCapsuleShape>(geometry.radius, height);
      if (geometry.axis == 2) shape = std::make_unique<btCapsuleShapeZ>(geometry.radius, height);
      break;
    }
  }
  shape->setUserPointer(&collider);
  collider.m_shape = std::move(shape);
}

// ---- keeping Bullet up to date with the transforms -----------------------------------------------

void PhysicsWorld::SyncCollider(Collider& collider) {
  const Transform& transform = collider.GetTransform();
  const Vector3 centre = transform.TransformPoint(collider.m_center);
  const Quaternion rotation = transform.Rotation();
  const ShapeGeometry geometry = collider.ScaledGeometry(transform.LossyScale());
  const bool reshaped = geometry != collider.m_geometry;
  const bool moved = centre != collider.m_worldCenter || rotation != collider.m_worldRotation;
  collider.m_worldCenter = centre;
  collider.m_worldRotation = rotation;
  const bool centerChanged = collider.m_centerChanged;
  collider.m_centerChanged = false;
  const bool relayered = collider.m_placement == Collider::Placement::STANDALONE &&
                         collider.GetObject().Layer() != collider.m_filterLayer;

  switch (collider.m_placement) {
    case Collider::Placement::STANDALONE:
      if (reshaped || relayered) {
        RemoveStandalone(collider);
        if (reshaped) {
          collider.m_geometry = geometry;
          BuildShape(collider);
        }
        InsertStandalone(collider);
      } else if (moved) {
        collider.m_standalone->setWorldTransform(MakeTransform(centre, rotation));
        if (collider.m_setAside) {
          UpdateAsideBox(collider);
          break;
        }
        // A solid collider without a body pays a tree update only, not the pair search: its pairs
        // with dynamic bodies are found by the bodies' own moves, its pairs with triggers by
        // PairTriggers at the step (it never reports anything else).
        m_broadphase->m_deferedcollide = m_busy || !collider.m_isTrigger;
        m_world->updateSingleAabb(collider.m_standalone.get());
        m_broadphase->m_deferedcollide = m_busy;
      }
      break;
    case Collider::Placement::IN_BODY:
      if (reshaped) {
        ReleaseBodyShape(*collider.m_body);
        collider.m_geometry = geometry;
        BuildShape(collider);
        collider.m_body->m_shapeDirty = true;
        QueueBody(*collider.m_body);
      } else if (moved && (centerChanged || &collider.GetObject() != &collider.m_body->GetObject())) {
        // A collider on the body's own object moves with it and keeps its offset from it (the body
        // itself notices when the object is moved), unless its centre changed.
        collider.m_body->m_offsetsDirty = true;
        QueueBody(*collider.m_body);
      }
      break;
    case Collider::Placement::PARKED:
    case Collider::Placement::NONE:
      if (reshaped) {
        collider.m_geometry = geometry;
        BuildShape(collider);
      }
      break;
  }
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
  const Transform& transform = body.GetTransform();
  if (body.m_shapeDirty) {
    RebuildBody(body);
  } else {
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    bool teleport = position != body.m_syncedPosition || rotation != body.m_syncedRotation;
    if (body.m_offsetsDirty) {
      body.m_offsetsDirty = false;
      if (body.m_colliders.size() == 1) {
        const Collider& collider = *body.m_colliders.front();
        Vector3 offsetPosition;
        Quaternion offsetRotation;
        Relative(position, rotation, collider.m_worldCenter, collider.m_worldRotation, offsetPosition, offsetRotation);
        if (!NearlyEqual(offsetPosition, body.m_offsetPosition) || !NearlyEqual(offsetRotation, body.m_offsetRotation)) {
          body.m_offsetPosition = offsetPosition;
          body.m_offsetRotation = offsetRotation;
          teleport = true;
        }
      } else if (body.m_colliders.size() > 1) {
        for (int i = 0; i < static_cast<int>(body.m_colliders.size()); ++i) {
          const Collider& collider = *body.m_colliders[i];
          Vector3 childPosition;
          Quaternion childRotation;
          Relative(position, rotation, collider.m_worldCenter, collider.m_worldRotation, childPosition, childRotation);
          const btTransform& current = body.m_compound->getChildTransform(i);
          if (NearlyEqual(childPosition, FromBullet(current.getOrigin())) &&
              NearlyEqual(childRotation, FromBullet(current.getRotation()))) {
            continue;
          }
          body.m_compound->updateChildTransform(i, MakeTransform(childPosition, childRotation), true);
          teleport = true;
        }
      }
    }
    if (body.m_inBulletWorld && body.GetObject().Layer() != body.m_filterLayer) {
      RemoveFromBullet(body);
      AddToBullet(body);
    }
    if (teleport) {
      body.m_syncedPosition = position;
      body.m_syncedRotation = rotation;
      Teleport(body, position, rotation, false);
    }
  }
}

void PhysicsWorld::ApplyMove(Rigidbody& body) {
  if (body.m_hasMovePosition || body.m_hasMoveRotation) {
    const Vector3 position = body.m_hasMovePosition ? body.m_movePosition : body.m_syncedPosition;
    const Quaternion rotation = body.m_hasMoveRotation ? body.m_moveRotation : body.m_syncedRotation;
    body.m_hasMovePosition = false;
    body.m_hasMoveRotation = false;
    Teleport(body, position, rotation, body.m_isKinematic);
    body.m_movedThisStep = true;
  }
}

// Visits a dirty list in registration order (what the whole lists were visited in), including
// entries queued while it runs, and empties it.
template <class T, class Visit>
void PhysicsWorld::Drain(std::vector<T*>& list, bool T::*queued, Visit&& visit) {
  std::sort(list.begin(), list.end(), [](const T* a, const T* b) { return a->m_registration < b->m_registration; });
  for (std::size_t i = 0; i < list.size(); ++i) {
    T* entry = list[i];
    entry->*queued = false;
    visit(*entry);
  }
  list.clear();
}

void PhysicsWorld::Sync(bool applyMoves) {
  Drain(m_dirtyColliders, &Collider::m_queued, [this](Collider& collider) { SyncCollider(collider); });
  Drain(m_dirtyBodies, &Rigidbody::m_queued, [this](Rigidbody& body) { SyncBody(body); });
  if (applyMoves) Drain(m_movingBodies, &Rigidbody::m_moveQueued, [this](Rigidbody& body) { ApplyMove(body); });
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* body : m_bodies) {
    if (!body->m_inBulletWorld) continue;
    const btRigidBody& bullet = *body->m_body;
    // A body that fell asleep in this step still moved in it.
    const bool simulated = !body->m_isKinematic && (bullet.isActive() || body->m_activeAtStepStart);
    if (!simulated && !body->m_movedThisStep) continue;
    body->m_movedThisStep = false;
    const btTransform& pose = bullet.getWorldTransform();
    const Quaternion rotation = (FromBullet(pose.getRotation()) * body->m_offsetRotation.Inverse()).Normalized();
    const Vector3 position = FromBullet(pose.getOrigin()) - rotation * body->m_offsetPosition;
    Transform& transform = body->GetTransform();
    m_writingBack = body;
    transform.SetPositionAndRotation(position, rotation);
    m_writingBack = nullptr;
    // What the transform now reads is what the next sync compares against, so that its rounding
    // is not taken for a teleport.
    body->m_syncedPosition = transform.Position();
    body->m_syncedRotation = transform.Rotation();
    // The body and the colliders on its own object were not queued for the move: there is nothing
    // for a sync to do but what is done here, taking the colliders' poses as it would.
    for (Collider* collider : body->m_colliders) {
      if (!WrittenBack(*collider, *body)) continue;
      collider->m_worldCenter = transform.TransformPoint(collider->m_center);
      collider->m_worldRotation = transform.Rotation();
    }
  }
}

// ---- queries --------------------------------------------------------------------------------------

std::span<Collider* const> PhysicsWorld::OverlapBox(const Vector3& centre, const Vector3& halfSize,
                                                    const Quaternion& rotation, LayerMask mask) {
  Sync(false);
  m_queryResults.clear();
  const Quaternion orientation = rotation.Normalized();
  const Vector3 half{std::fabs(halfSize.x), std::fabs(halfSize.y), std::fabs(halfSize.z)};
  const Vector3 axisX = orientation * Vector3::Right();
  const Vector3 axisY = orientation * Vector3::Up();
  const Vector3 axisZ = orientation * Vector3::Forward();
  const Vector3 extent{
      std::fabs(axisX.x) * half.x + std::fabs(axisY.x) * half.y + std::fabs(axisZ.x) * half.z,
      std::fabs(axisX.y) * half.x + std::fabs(axisY.y) * half.y + std::fabs(axisZ.y) * half.z,
      std::fabs(axisX.z) * half.x + std::fabs(axisY.z) * half.y + std::fabs(axisZ.z) * half.z,
  };
  const Vector3 slack{ShapeGeometry::TOUCH_TOLERANCE, ShapeGeometry::TOUCH_TOLERANCE, ShapeGeometry::TOUCH_TOLERANCE};
  QueryCallback callback(*this, centre, half, orientation, mask);
  const btVector3 min = ToBullet(centre - extent - slack);
  const btVector3 max = ToBullet(centre + extent + slack);
  m_broadphase->aabbTest(min, max, callback);
  m_aside->aabbTest(min, max, callback);
  std::sort(m_queryResults.begin(), m_queryResults.end(),
            [](const Collider* a, const Collider* b) { return a->m_sequence < b->m_sequence; });
  return {m_queryResults.data(), m_queryResults.size()};
}

// ---- stepping and contacts ------------------------------------------------------------------------

// Adds the pairs of each trigger with the solid colliders without a body that touch its box (their
// moves skip the pair search); pairs already known stay as they are, and the broadphase drops the
// ones whose boxes parted, as it does for every pair.
struct PhysicsWorld::TriggerPairCallback : public btBroadphaseAabbCallback {
  TriggerPairCallback(btOverlappingPairCache& pairs, btBroadphaseProxy& trigger) : m_pairs(pairs), m_trigger(trigger) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (proxy == &m_trigger || object->getUserIndex() != STANDALONE_COLLIDER) return true;
    if (static_cast<const Collider*>(object->getUserPointer())->IsTrigger()) return true;
    // The cache filters the pair (layers) and finds one it already has.
    m_pairs.addOverlappingPair(&m_trigger, const_cast<btBroadphaseProxy*>(proxy));
    return true;
  }

private:
  btOverlappingPairCache& m_pairs;
  btBroadphaseProxy& m_trigger;
};

void PhysicsWorld::PairTriggers() {
  for (Collider* trigger : m_standaloneTriggers) {
    btBroadphaseProxy* proxy = trigger->m_standalone->getBroadphaseHandle();
    if (!proxy) continue;
    TriggerPairCallback callback(*m_world->getPairCache(), *proxy);
    m_broadphase->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, callback);
    m_aside->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, callback);
  }
}

void PhysicsWorld::SizePools(Scene& scene) {
  // Pools can change only while nothing is drawn from them: should pairs have formed before the
  // first step (colliders touching at load), the configuration's pools stay.
  m_poolsSized = true;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  for (SceneObject* root : scene.Roots()) {
    root->GetComponentsInChildren(colliders, true);
    root->GetComponentsInChildren(bodies, true);
  }
  ReserveBlocks(colliders);
  // Bullet's arrays of pairs (with the two tables of its hash), of bodies (the islands' lists and
  // their union-find) and of manifolds (the dispatcher's and the islands' lists), and its solver's.
  const std::size_t pairs = bodies.size() * BROADPHASE_PAIRS_PER_BODY;
  const int entries = std::max(MIN_POOL_ENTRIES, static_cast<int>(colliders.size()) * POOL_ENTRIES_PER_COLLIDER);
  // Other arrays of the same sizes take blocks too: twice as many as there are arrays.
  bullet_heap::ReserveGrowth(pairs * sizeof(btBroadphasePair), 2);
  bullet_heap::ReserveGrowth(pairs * sizeof(int), 4);
  m_pairCache->Reserve(static_cast<int>(pairs));
  bullet_heap::ReserveGrowth(bodies.size() * sizeof(void*), 6);
  bullet_heap::ReserveGrowth(static_cast<std::size_t>(entries) * sizeof(void*), 6);
  m_solver->Reserve(static_cast<int>(bodies.size()) + 1, static_cast<int>(bodies.size() * SOLVER_ROWS_PER_BODY));
  m_world->Reserve(bodies.size(), static_cast<std::size_t>(entries));
  for (const Rigidbody* body : bodies) m_bodyLayers |= 1u << static_cast<unsigned>(body->GetObject().Layer());
  // Every list that holds colliders, bodies or their pairs gets room for the whole scene at once
  // (pooled objects included), so that a road getting busier never grows one.
  for (auto* list : {&m_colliders, &m_dirtyColliders}) list->reserve(colliders.size());
  for (auto* list : {&m_bodies, &m_dirtyBodies, &m_movingBodies}) list->reserve(bodies.size());
  for (auto* list : {&m_touching, &m_found, &m_started}) list->reserve(colliders.size() * PAIRS_PER_COLLIDER);
  if (m_dispatcher->getNumManifolds() > 0 || m_world->getPairCache()->getNumOverlappingPairs() > 0) return;
  m_manifoldPool = std::make_unique<btPoolAllocator>(static_cast<int>(sizeof(btPersistentManifold)), entries);
  m_algorithmPool =
      std::make_unique<btPoolAllocator>(m_configuration->getCollisionAlgorithmPool()->getElementSize(), entries);
  m_dispatcher->UsePools(*m_manifoldPool, *m_algorithmPool);
}

// What Bullet makes when a pooled collider is enabled for the first time, and what any collider
// takes while it is in the world (a broadphase proxy, a leaf and a branch of the box tree), is put
// aside now for every collider not yet in the world, so that a run never grows the heap for them.
void PhysicsWorld::ReserveBlocks(const std::vector<Collider*>& colliders) {
  std::size_t waiting = 0;
  std::array<std::size_t, 3> shapes{};  // by kind: box, sphere, capsule
  std::size_t standalone = 0;
  for (const Collider* collider : colliders) {
    if (collider->m_world) continue;
    ++waiting;
    if (!collider->m_shape) ++shapes[static_cast<std::size_t>(collider->ScaledGeometry(Vector3::One()).kind)];
    if (!collider->m_standalone && !collider->GetObject().GetComponentInParent<Rigidbody>()) ++standalone;
  }
  bullet_heap::Reserve(sizeof(btDbvtProxy), waiting);
  bullet_heap::Reserve(sizeof(btDbvtNode), 2 * waiting);
  bullet_heap::Reserve(sizeof(btBoxShape), shapes[static_cast<std::size_t>(ShapeGeometry::Kind::BOX)]);
  bullet_heap::Reserve(sizeof(btSphereShape), shapes[static_cast<std::size_t>(ShapeGeometry::Kind::SPHERE)]);
  bullet_heap::Reserve(sizeof(btCapsuleShape), shapes[static_cast<std::size_t>(ShapeGeometry::Kind::CAPSULE)]);
  bullet_heap::Reserve(sizeof(btCollisionObject), standalone);
}

void PhysicsWorld::PhysicsStep(Scene& scene, float stepSeconds) {
  if (!m_scene) m_scene = &scene;
  if (!m_poolsSized) {
    SizePools(scene);
    ReviewAside();
  }
  Sync(true);
  // The query tree's upkeep, which Bullet's broadphase does for its own trees at every step.
  m_aside->m_sets[0].optimizeIncremental(1);
  PairTriggers();
  int awake = 0;
  for (Rigidbody* body : m_bodies) {
    body->m_stepStartVelocity = body->Velocity();
    body->m_activeAtStepStart = body->m_body->isActive();
    if (body->m_activeAtStepStart && !body->m_isKinematic) ++awake;
  }
  // A busy step (see CROWD_BODIES). With many bodies moving, one search of the moved leaves' tree
  // against the trees also costs less than a search for each leaf that moved; the pairs are the
  // same, found in another order (and so solved in another order), which a few copies landing need
  // not be exposed to.
  m_busy = awake >= CROWD_BODIES;
  m_broadphase->m_deferedcollide = m_busy;
  m_solver->SetBusy(m_busy);
  m_world->SetBusy(m_busy);
  // The step's pairs hand their contacts to TakeContact as they go.
  m_found.clear();
  m_contactPoints = 0;
  // One explicit step: no sub-steps, no interpolation.
  m_world->stepSimulation(stepSeconds, 0, stepSeconds);
  WriteBack();
  SortFoundContacts();
  DeliverContacts(scene);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() == STANDALONE_COLLIDER) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != RIGID_BODY) return nullptr;
  const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
  if (body->m_colliders.size() == 1) return body->m_colliders.front();
  if (body->m_colliders.empty() || !body->m_compound) return nullptr;
  if (childIndex < 0 || childIndex >= body->m_compound->getNumChildShapes()) return nullptr;
  return static_cast<Collider*>(body->m_compound->getChildShape(childIndex)->getUserPointer());
}

bool PhysicsWorld::IsDynamic(const Collider& collider) const {
  return collider.m_body && !collider.m_body->m_isKinematic;
}

void PhysicsWorld::TakeContact(const btPersistentManifold& manifold) {
  const int points = manifold.getNumContacts();
  m_contactPoints += static_cast<std::size_t>(points);
  int nearest = 0;
  for (int p = 1; p < points; ++p) {
    if (manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(nearest).getDistance()) nearest = p;
  }
  const btManifoldPoint& point = manifold.getContactPoint(nearest);
  Collider* first = ColliderOf(manifold.getBody0(), point.m_index0);
  Collider* second = ColliderOf(manifold.getBody1(), point.m_index1);
  if (!first || !second || first == second) return;
  const bool trigger = first->m_isTrigger || second->m_isTrigger;
  if (!trigger && !IsDynamic(*first) && !IsDynamic(*second)) return;
  if (second->m_sequence < first->m_sequence) std::swap(first, second);
  // Midway between the two surfaces: a fast body may be a little inside the other by now.
  const Vector3 where = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
  m_found.push_back({first, second, first->m_sequence, second->m_sequence, point.getDistance(), where});
}

void PhysicsWorld::SortFoundContacts() {
  std::sort(m_found.begin(), m_found.end(), PairLess<ContactPair, ContactPair>);
  // One entry per collider pair (a compound body can meet another collider through several
  // manifolds only for distinct pairs, but stay safe), keeping the nearest contact.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_found.size(); ++i) {
    if (kept > 0 && m_found[kept - 1].sequenceA == m_found[i].sequenceA &&
        m_found[kept - 1].sequenceB == m_found[i].sequenceB) {
      if (m_found[i].distance < m_found[kept - 1].distance) m_found[kept - 1] = m_found[i];
      continue;
    }
    m_found[kept++] = m_found[i];
  }
  m_found.resize(kept);
}

void PhysicsWorld::DeliverContacts(Scene& scene) {
  // Merge with the pairs touching after the previous step (both sorted): what is new and close
  // enough started touching; what was touching stays so while Bullet keeps a point for it.
  m_started.clear();
  std::size_t previous = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_found.size(); ++i) {
    const ContactPair& pair = m_found[i];
    while (previous < m_touching.size() && PairLess(m_touching[previous], pair)) ++previous;
    const bool wasTouching = previous < m_touching.size() && m_touching[previous].a &&
                             m_touching[previous].sequenceA == pair.sequenceA &&
                             m_touching[previous].sequenceB == pair.sequenceB;
    if (!wasTouching && pair.distance > START_TOUCH_DISTANCE) continue;
    if (!wasTouching) m_started.push_back(pair);
    m_found[kept++] = pair;
  }
  m_found.resize(kept);
  std::swap(m_touching, m_found);

  // Handlers may disable colliders (ForgetContacts then clears their entries) or move things.
  for (std::size_t i = 0; i < m_started.size(); ++i) {
    if (!m_started[i].a) continue;
    Collider* a = m_started[i].a;
    Collider* b = m_started[i].b;
    const Vector3 point = m_started[i].point;
    if (a->m_isTrigger || b->m_isTrigger) {
      Collider* trigger = a->m_isTrigger ? a : b;
      Collider* other = trigger == a ? b : a;
      scene.SendTriggerContact(trigger->GetObject(), *other);
      if (m_started[i].a) scene.SendTriggerContact(other->GetObject(), *trigger);
      continue;
    }
    const Vector3 velocityA = a->m_body ? a->m_body->m_stepStartVelocity : Vector3::Zero();
    const Vector3 velocityB = b->m_body ? b->m_body->m_stepStartVelocity : Vector3::Zero();
    const Collision forA{b, a, &b->GetObject(), velocityB - velocityA, point};
    scene.SendCollisionContact(a->GetObject(), forA);
    if (!m_started[i].a) continue;
    const Collision forB{a, b, &a->GetObject(), velocityA - velocityB, point};
    scene.SendCollisionContact(b->GetObject(), forB);
  }
  m_started.clear();
}

void PhysicsWorld::ForgetContacts(const Collider& collider) {
  auto forget = [&collider](std::vector<ContactPair>& pairs) {
    for (ContactPair& pair : pairs) {
      if (pair.a == &collider || pair.b == &collider) {
        pair.a = nullptr;
        pair.b = nullptr;
      }
    }
  };
  forget(m_touching);
  forget(m_found);  // taken during the step, before the write-back moved anything
  forget(m_started);
}

}  // namespace engine
