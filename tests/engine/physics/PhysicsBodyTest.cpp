#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsScene.h"

using engine::ForceMode;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// A step is 0.02 s, so 50 steps are one second in the tests below.
constexpr float STEP = engine::Time::PHYSICS_STEP;

// The tolerance holds for each component by itself. A tolerance of 0 asks for exact equality,
// which suits a pose that nothing may have touched.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what = {}) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(PhysicsBody, FallsUnderGravityOnlyWhenItUsesGravity) {
  struct Case {
    bool useGravity;
    float velocityAfterOneSecond;
  };
  for (const Case& c : {Case{true, -9.81f}, Case{false, 0.0f}}) {
    testing_support::PhysicsScene physics;
    Rigidbody& body = physics.Body("Body", {0, 10, 0});
    body.SetUseGravity(c.useGravity);
    physics.scene.Load();
    physics.Steps(50);
    EXPECT_NEAR(body.Velocity().y, c.velocityAfterOneSecond, 1e-3f) << "gravity " << c.useGravity;
    // Semi-implicit Euler over 50 steps: 9.81 * 0.02^2 * (1 + ... + 50) = 5.00 units.
    EXPECT_NEAR(body.GetTransform().Position().y, c.useGravity ? 10.0f - 5.003f : 10.0f, 1e-2f);
  }
}

TEST(PhysicsBody, WorldGravityCanChange) {
  testing_support::PhysicsScene physics;
  Rigidbody& body = physics.Body("Body", {0, 0, 0});
  // Replaces the default gravity altogether: after one second the body has 2 along x and nothing
  // along y.
  physics.world.SetGravity({2, 0, 0});
  physics.scene.Load();
  physics.Steps(50);
  ExpectNear(body.Velocity(), {2, 0, 0}, 1e-3f);
}

TEST(PhysicsBody, ForcesChangeVelocityByTheirMode) {
  // A 2 kg body without gravity, pushed with 4 along z.
  struct Case {
    ForceMode mode;
    float velocityAtOnce;
    float velocityAfterAStep;
  };
  const Case cases[] = {
      {ForceMode::FORCE, 0.0f, 4.0f / 2.0f * STEP},  // a = F / m over one step
      {ForceMode::IMPULSE, 2.0f, 2.0f},              // v = J / m
      {ForceMode::VELOCITY_CHANGE, 4.0f, 4.0f},      // whatever the mass
  };
  for (const Case& c : cases) {
    testing_support::PhysicsScene physics;
    Rigidbody& body = physics.Body("Body", {0, 0, 0}, Vector3::One(), 2.0f);
    body.SetUseGravity(false);
    physics.scene.Load();
    // A force waits for the next step, so the velocity is still 0 right after the call and 4 / 2 *
    // 0.02 = 0.04 after one step. The other two modes act at once. The second step shows that a
    // force is used up and not applied again.
    body.AddForce({0, 0, 4}, c.mode);
    EXPECT_NEAR(body.Velocity().z, c.velocityAtOnce, 1e-5f) << static_cast<int>(c.mode);
    physics.Steps(1);
    EXPECT_NEAR(body.Velocity().z, c.velocityAfterAStep, 1e-5f) << static_cast<int>(c.mode);
    physics.Steps(1);
    EXPECT_NEAR(body.Velocity().z, c.velocityAfterAStep, 1e-5f) << "a force lasts one step only";
  }
}

TEST(PhysicsBody, ATorqueImpulseSpinsItAboutTheTorqueAxis) {
  testing_support::PhysicsScene physics;
  Rigidbody& body = physics.Body("Limb", {0, 0, 0}, {1, 1, 1}, 6.0f);
  body.SetUseGravity(false);
  physics.scene.Load();
  body.AddTorque({0, 1, 0}, ForceMode::IMPULSE);
  // A unit cube of 6 kg has an inertia of 6 / 6 = 1 about each axis: 1 radian per second.
  ExpectNear(body.AngularVelocity(), {0, 1, 0}, 1e-3f);
  physics.Steps(25);  // half a second: about 0.5 rad, 28.6 degrees, less a little damping
  const float yaw = body.GetTransform().EulerAngles().y;
  EXPECT_NEAR(yaw, 28.5f, 0.5f);
  ExpectNear(body.GetTransform().Position(), {0, 0, 0}, 1e-5f, "spinning in place");
}

TEST(PhysicsBody, AFallingBoxRestsOnAStaticGroundAndItsPoseIsWrittenBack) {
  testing_support::PhysicsScene physics;
  // Centred at -0.5 and 1 high, so its top is at 0 and a unit box rests with its centre at 0.5.
  physics.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& box = physics.Body("Box", {0, 3, 0}, {1, 1, 1});
  physics.scene.Load();
  // The box falls 2.5 units in about 0.7 s. The 4 s run here leave time for it to settle and then
  // fall asleep.
  physics.Steps(200);
  const Vector3 resting = box.GetTransform().Position();
  EXPECT_NEAR(resting.y, 0.5f, 0.02f) << "on the ground's top at y = 0";
  EXPECT_NEAR(resting.x, 0.0f, 1e-3f);
  ExpectNear(box.Velocity(), {0, 0, 0}, 0.05f);
  EXPECT_TRUE(box.IsSleeping()) << "a body at rest stops being simulated";
  // Queries see the written-back pose.
  EXPECT_EQ(physics.Overlap({0, 0.5f, 0}, {0.1f, 0.1f, 0.1f}), (std::vector<std::string>{"Box"}));
}

// Two layers of boxes side by side on the ground, dropped from just above it, make one island of
// 48 bodies: a crowd, solved with fewer passes, still comes to rest on the ground, none sunk in it.
TEST(PhysicsBody, ACrowdOfBoxesComesToRestOnTheGround) {
  testing_support::PhysicsScene physics;
  physics.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  std::vector<Rigidbody*> boxes;
  for (int layer = 0; layer < 2; ++layer) {
    for (int i = 0; i < 24; ++i) {
      // Six columns by four rows, 0.5 apart, which is also the box size, so neighbours touch. The
      // lower layer starts with its underside at 0.3 - 0.25 = 0.05 above the ground, and the upper
      // one stands directly on it.
      const Vector3 at{0.5f * static_cast<float>(i % 6), 0.3f + 0.5f * static_cast<float>(layer), 0.5f * static_cast<float>(i / 6)};
      boxes.push_back(&physics.Body("Box", at, {0.5f, 0.5f, 0.5f}));
    }
  }
  physics.scene.Load();
  physics.Steps(150);  // 3 s
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // The first 24 boxes are the lower layer and rest at half their height, 0.25; the others lie
    // one box higher.
    const float expected = i < 24 ? 0.25f : 0.75f;
    EXPECT_NEAR(boxes[i]->GetTransform().Position().y, expected, 0.05f) << "box " << i;
    EXPECT_LT(boxes[i]->Velocity().Magnitude(), 0.1f) << "box " << i;
  }
}

// A crowd is solved without the gyroscopic term; a body thrown out of one spins on as a body that
// was never in a crowd does (a long box tumbling about a tilted axis, where that term matters).
TEST(PhysicsBody, ABodyThrownOutOfACrowdSpinsAsOneThatNeverWasInOne) {
  const Vector3 far{0, 40, 0};
  const Quaternion tilt = Quaternion::Euler({20, 30, 10});
  const Vector3 spin{4, 1, 0.5f};
  auto tumble = [&](Rigidbody& limb, testing_support::PhysicsScene& physics) {
    limb.SetUseGravity(false);
    limb.GetTransform().SetPositionAndRotation(far, tilt);
    limb.SetVelocity(Vector3::Zero());
    limb.SetAngularVelocity(spin);
    physics.Steps(30);
    return limb.AngularVelocity();
  };

  testing_support::PhysicsScene crowded;
  crowded.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  for (int i = 0; i < 40; ++i) {
    crowded.Body("Box", {0.5f * static_cast<float>(i % 8), 0.3f, 0.5f * static_cast<float>(i / 8)}, {0.5f, 0.5f, 0.5f});
  }
  Rigidbody& thrown = crowded.Body("Limb", {1.5f, 0.8f, 1.0f}, {0.3f, 0.3f, 1.5f});
  crowded.scene.Load();
  crowded.Steps(20);  // the long box lies on the heap, one island with it
  // Bullet lets go of the pairs of a body that left (which still join it to the heap's island)
  // over a few steps: the first tumble takes it out of the island, the second is compared.
  tumble(thrown, crowded);
  const Vector3 afterCrowd = tumble(thrown, crowded);

  testing_support::PhysicsScene alone;
  Rigidbody& lone = alone.Body("Limb", {1.5f, 0.8f, 1.0f}, {0.3f, 0.3f, 1.5f});
  alone.scene.Load();
  tumble(lone, alone);
  const Vector3 expected = tumble(lone, alone);
  ExpectNear(afterCrowd, expected, 1e-4f, "spin after 30 steps");
  // The term does turn the spin's axis (damping alone would only shorten it).
  EXPECT_GT(Vector3::Cross(expected.Normalized(), spin.Normalized()).Magnitude(), 0.05f);
}

// While many bodies are awake (a busy road), every island is solved as a crowd, whatever its size:
// a long box tumbling on its own about a tilted axis then keeps its spin's axis (no gyroscopic term;
// damping only shortens the spin), where in a quiet world the term turns it.
TEST(PhysicsBody, EveryIslandOfABusyWorldIsSolvedAsACrowd) {
  struct Case {
    const char* what;
    int othersAwake;  // drifting far from the box and from each other, each an island of its own
    bool axisTurns;
  };
  const Case cases[] = {{"alone", 0, true}, {"with a few others awake", 8, true}, {"with 40 others awake", 40, false}};
  const Vector3 spin{4, 1, 0.5f};
  for (const Case& c : cases) {
    testing_support::PhysicsScene physics;
    Rigidbody& limb = physics.Body("Limb", {0, 40, 0}, {0.3f, 0.3f, 1.5f});
    limb.GetTransform().SetRotation(Quaternion::Euler({20, 30, 10}));
    limb.SetUseGravity(false);
    std::vector<Rigidbody*> others;
    for (int i = 0; i < c.othersAwake; ++i) {
      others.push_back(&physics.Body("Other", {3.0f * static_cast<float>(i), 100, 0}, {0.5f, 0.5f, 0.5f}));
      others.back()->SetUseGravity(false);
    }
    physics.scene.Load();
    limb.SetAngularVelocity(spin);
    for (Rigidbody* other : others) other->SetVelocity({0, 0, 2});
    physics.Steps(30);
    const float turned = Vector3::Cross(limb.AngularVelocity().Normalized(), spin.Normalized()).Magnitude();
    if (c.axisTurns) {
      EXPECT_GT(turned, 0.05f) << c.what;
    } else {
      EXPECT_LT(turned, 1e-4f) << c.what;
    }
  }
}

// A busy world (many bodies awake) hands all its islands to the solver at once: it still lands and
// rests a falling box, lets a box fall through a trigger unhindered, has a kinematic body push a
// crate, and puts bodies at rest to sleep, as a quiet world does.
TEST(PhysicsBody, ABusyWorldSolvesWhatAQuietOneDoes) {
  for (const int othersAwake : {0, 40}) {
    const std::string what = othersAwake == 0 ? "quiet" : "busy";
    testing_support::PhysicsScene physics;
    physics.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& falling = physics.Body("Falling", {0, 3, 0});
    physics.Box("Zone", {5, 1.5f, 0}, {2, 1, 2}, 0, true);
    Rigidbody& throughZone = physics.Body("ThroughZone", {5, 3, 0});
    engine::SceneObject& pusher = physics.Object("Pusher", {-6, 3, 0});
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetKinematic(true);
    pusher.AddComponent<engine::BoxCollider>();
    Rigidbody& crate = physics.Body("Crate", {-4.5f, 3, 0});
    crate.SetUseGravity(false);
    std::vector<Rigidbody*> others;
    for (int i = 0; i < othersAwake; ++i) {
      others.push_back(&physics.Body("Other", {3.0f * static_cast<float>(i), 100, 0}, {0.5f, 0.5f, 0.5f}));
      others.back()->SetUseGravity(false);
    }
    physics.scene.Load();
    for (Rigidbody* other : others) other->SetVelocity({0, 0, 2});
    for (int step = 0; step < 30; ++step) {
      kinematic.MovePosition(pusher.GetTransform().Position() + Vector3{0.05f, 0, 0});
      physics.Steps(1);
    }
    EXPECT_GT(crate.GetTransform().Position().x, -4.0f) << what << ": the sweep pushed the crate along";
    physics.Steps(170);
    for (Rigidbody* body : {&falling, &throughZone}) {
      EXPECT_NEAR(body->GetTransform().Position().y, 0.5f, 0.02f) << what << ": " << body->GetObject().GetName();
      EXPECT_TRUE(body->IsSleeping()) << what << ": " << body->GetObject().GetName();
    }
    for (Rigidbody* other : others) EXPECT_FALSE(other->IsSleeping()) << what << ": the others kept the world busy";
  }
}

TEST(PhysicsBody, ZeroedVelocitiesLeaveABodyWithoutGravityStill) {
  testing_support::PhysicsScene physics;
  Rigidbody& limb = physics.Body("Limb", {1, 2, 3});
  physics.scene.Load();
  limb.AddForce({5, 5, 5}, ForceMode::IMPULSE);
  limb.AddTorque({1, 2, 3}, ForceMode::IMPULSE);
  // The body must really be moving and spinning before it is stopped, or the checks below would
  // pass without testing anything.
  physics.Steps(5);
  // Gravity is switched off as well, otherwise the next step would give the body speed again.
  limb.SetUseGravity(false);
  limb.SetVelocity(Vector3::Zero());
  limb.SetAngularVelocity(Vector3::Zero());
  // The pose is copied after the velocities are cleared and before the further steps, so any later
  // drift shows as a difference.
  const Vector3 position = limb.GetTransform().Position();
  const Quaternion rotation = limb.GetTransform().Rotation();
  physics.Steps(20);
  ExpectNear(limb.GetTransform().Position(), position, 1e-5f);
  EXPECT_NEAR(limb.GetTransform().Rotation().w, rotation.w, 1e-5f);
  EXPECT_NEAR(limb.GetTransform().Rotation().y, rotation.y, 1e-5f);
}

TEST(PhysicsBody, SettingTheTransformTeleportsTheBodyKeepingItsVelocity) {
  testing_support::PhysicsScene physics;
  Rigidbody& body = physics.Body("Body", {0, 0, 0});
  body.SetUseGravity(false);
  physics.scene.Load();
  body.SetVelocity({1, 0, 0});
  physics.Steps(1);
  // The first step had moved the body to x = 0.02. Setting the position puts x back to 0, so after
  // one more step x is 0.02 and not 0.04, while the velocity of 1 is untouched.
  body.GetTransform().SetPosition({0, 10, 0});
  physics.Steps(1);
  ExpectNear(body.GetTransform().Position(), {STEP, 10, 0}, 1e-5f);
  ExpectNear(body.Velocity(), {1, 0, 0}, 1e-5f);
}

TEST(PhysicsBody, ALimbPushedThenPlacedWithItsParentFliesFromTheNewPlace) {
  // How a pooled broken-apart copy works: its limbs are enabled and pushed, then the copy is placed.
  testing_support::PhysicsScene physics;
  engine::SceneObject& copy = physics.Object("Copy", {0, 0, 0});
  engine::SceneObject& limbObject = physics.Object("Limb", {0, 1, 0}, 0, &copy);
  Rigidbody& limb = limbObject.AddComponent<Rigidbody>();
  limbObject.AddComponent<engine::CapsuleCollider>().SetRadius(0.2f);
  // The limb is switched off before loading, so it enters the simulation only when it is enabled
  // further down.
  limbObject.SetActive(false);
  physics.scene.Load();

  limbObject.SetActive(true);
  limb.SetUseGravity(false);
  limb.AddForce({0, 0, 3}, ForceMode::IMPULSE);
  // The parent moves after the push and before the step. The body must take its start from the new
  // world place, 5,1,0, and keep the push: 3 units a second over 0.02 s give 0.06 along z.
  copy.GetTransform().SetPosition({5, 0, 0});
  physics.Steps(1);
  ExpectNear(limbObject.GetTransform().Position(), {5, 1, 3 * STEP}, 1e-4f);
  // The local position leaves out the parent's move, which shows that the new world pose was
  // converted back through the parent.
  ExpectNear(limbObject.GetTransform().LocalPosition(), {0, 1, 3 * STEP}, 1e-4f);
}

TEST(PhysicsBody, ADisabledBodyComesBackAtRestWhereItsTransformIs) {
  testing_support::PhysicsScene physics;
  Rigidbody& body = physics.Body("Body", {0, 0, 0});
  physics.scene.Load();
  body.AddForce({0, 5, 0}, ForceMode::IMPULSE);
  physics.Steps(3);
  body.GetObject().SetActive(false);
  // Moved while disabled, so on its return the body must read its place from the transform and not
  // from where the simulation last had it.
  body.GetTransform().SetPosition({7, 7, 7});
  physics.Steps(5);
  ExpectNear(body.GetTransform().Position(), {7, 7, 7}, 0.0f, "an inactive body is not simulated");
  body.GetObject().SetActive(true);
  // The upward push from before it was disabled must be gone. One step from rest then lowers it by
  // 9.81 * 0.02 * 0.02 = 0.0039.
  ExpectNear(body.Velocity(), {0, 0, 0}, 0.0f);
  physics.Steps(1);
  EXPECT_NEAR(body.GetTransform().Position().y, 7.0f - 9.81f * STEP * STEP, 1e-5f) << "falls from rest";
}

TEST(PhysicsBody, AKinematicBodyMovesOnlyWhereItIsSentAndPushesDynamicOnes) {
  testing_support::PhysicsScene physics;
  engine::SceneObject& pusher = physics.Object("Pusher", {-2, 0, 0});
  Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
  // A kinematic body ignores gravity and forces and goes only where it is sent, yet dynamic bodies
  // still collide with it.
  kinematic.SetKinematic(true);
  pusher.AddComponent<engine::BoxCollider>();
  Rigidbody& crate = physics.Body("Crate", {0, 0, 0});
  crate.SetUseGravity(false);
  physics.scene.Load();

  kinematic.AddForce({100, 0, 0}, ForceMode::IMPULSE);
  physics.Steps(5);
  ExpectNear(pusher.GetTransform().Position(), {-2, 0, 0}, 0.0f, "no gravity, no forces");

  // This first move ends with the pusher's face at -1, still 0.5 short of the crate's face at
  // -0.5, so the crate is not touched yet.
  kinematic.MovePosition({-1.5f, 0, 0});
  ExpectNear(pusher.GetTransform().Position(), {-2, 0, 0}, 0.0f, "applied at the next step");
  physics.Steps(1);
  ExpectNear(pusher.GetTransform().Position(), {-1.5f, 0, 0}, 1e-5f);
  for (int step = 0; step < 20; ++step) {
    // Each target is built on the pose written back by the step before. Twenty moves of 0.05 carry
    // the pusher's face from -1 to 0, so it meets the crate about halfway. At 0.05 per 0.02 s it
    // travels 2.5 units a second, which is the speed it can pass on to the crate.
    kinematic.MovePosition(pusher.GetTransform().Position() + Vector3{0.05f, 0, 0});
    physics.Steps(1);
  }
  EXPECT_GT(crate.GetTransform().Position().x, 0.3f) << "the sweep pushed the crate along";
  EXPECT_GT(crate.Velocity().x, 0.5f);
}

TEST(PhysicsBody, MassClampsAndShapeDrivesSpin) {
  testing_support::PhysicsScene physics;
  Rigidbody& heavy = physics.Body("Heavy", {0, 0, 0}, {1, 1, 1}, 24.0f);
  // Twice the edge with a quarter of the mass gives the same inertia of 4 as the heavy cube. The
  // equal spins below show that both the size and the mass count.
  Rigidbody& large = physics.Body("Large", {10, 0, 0}, {2, 2, 2}, 6.0f);
  heavy.SetUseGravity(false);
  large.SetUseGravity(false);
  physics.scene.Load();
  heavy.AddTorque({0, 0, 1}, ForceMode::IMPULSE);
  large.AddTorque({0, 0, 1}, ForceMode::IMPULSE);
  EXPECT_NEAR(heavy.AngularVelocity().z, 1.0f / 4.0f, 1e-3f);  // I = 24 / 6
  EXPECT_NEAR(large.AngularVelocity().z, 1.0f / 4.0f, 1e-3f);  // I = 6 * (4 + 4) / 12
  // A negative mass must not be taken as it is, since dividing an impulse by it would push the
  // body the wrong way.
  heavy.SetMass(-3.0f);
  EXPECT_GT(heavy.Mass(), 0.0f) << "a body keeps a positive mass";
}

}  // namespace
