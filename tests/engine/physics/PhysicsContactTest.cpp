/*
 * Checks when the physics world reports contacts to components, and in what order. Tests build
 * objects in a PhysicsScene, attach probes, load the scene and run fixed steps, often moving
 * transforms between them. The probes of a test append what they hear to one shared journal, so
 * comparing it with an expected list checks the calls, their number and their order at once. A
 * contact is reported when two colliders start touching and not again until a step has seen them
 * apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsScene.h"

using engine::Vector3;
using Journal = std::vector<std::string>;

namespace {

// Writes "<object>:trigger:<other object>" or "<object>:collision:<other object>" for each contact
// call its object hears, and keeps the last collision record's values.
class ContactProbe : public engine::Component {
public:
  explicit ContactProbe(Journal& journal) : m_journal(journal) {}

  Vector3 lastRelativeVelocity;
  Vector3 lastPoint;
  std::string lastThisCollider;
  engine::Ref<engine::SceneObject> deactivateOnContact;  // deactivated inside the contact call

protected:
  void OnTriggerContact(engine::Collider& other) override {
    m_journal.push_back(GetObject().GetName() + ":trigger:" + other.GetObject().GetName());
    // The entry is already written here, so the call that deactivates an object is itself
    // recorded. With no object set, the probe only listens.
    if (deactivateOnContact) deactivateOnContact->SetActive(false);
  }
  void OnCollisionContact(const engine::Collision& collision) override {
    m_journal.push_back(GetObject().GetName() + ":collision:" + collision.gameObject->GetName());
    EXPECT_EQ(collision.gameObject, &collision.collider->GetObject());
    // Each collision overwrites these values, so a test that reads them should also pin the number
    // of collisions.
    lastRelativeVelocity = collision.relativeVelocity;
    lastPoint = collision.point;
    lastThisCollider = collision.thisCollider->GetObject().GetName();
  }

private:
  Journal& m_journal;
};

class PhysicsContact : public ::testing::Test {
protected:
  // Takes any component, so the result of Box or Body can be passed straight in. Keep the returned
  // reference to read the last collision or to set deactivateOnContact.
  ContactProbe& Probe(engine::Component& on) { return on.GetObject().AddComponent<ContactProbe>(journal); }

  testing_support::PhysicsScene physics;
  Journal journal;
};

TEST_F(PhysicsContact, ATriggerHearsAnIncomingColliderOnceAndSoDoesTheCollider) {
  Probe(physics.Box("Player", {0, 0, 0}, Vector3::One(), 0, true));
  engine::BoxCollider& enemy = physics.Box("Enemy", {0, 0, 5});  // no body: moved by its transform
  Probe(enemy);
  physics.scene.Load();

  // Two unit boxes touch while their centres are at most 1 apart, so contact begins near z = 1 and
  // still holds at the last position, z = -0.75. The steps in between must add no entries after
  // the first pair.
  for (float z = 5.0f; z > -1.0f; z -= 0.25f) {
    enemy.GetTransform().SetPosition({0, 0, z});
    physics.Steps(1);
  }
  EXPECT_EQ(journal, (Journal{"Player:trigger:Enemy", "Enemy:trigger:Player"})) << "once, not at every step";

  journal.clear();
  enemy.GetTransform().SetPosition({0, 0, 5});
  // Lets the world see the boxes apart. Without this step the enemy would jump from one touching
  // position to another, and no new contact would be due.
  physics.Steps(1);
  enemy.GetTransform().SetPosition({0, 0, 0.5f});
  physics.Steps(2);
  EXPECT_EQ(journal, (Journal{"Player:trigger:Enemy", "Enemy:trigger:Player"})) << "leaving and coming back is new";
}

TEST_F(PhysicsContact, TriggersSeeKinematicBodiesMovedThroughThePhysics) {
  Probe(physics.Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true));
  engine::SceneObject& enemy = physics.Object("Enemy", {0, 0, 3});
  engine::Rigidbody& body = enemy.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  enemy.AddComponent<engine::BoxCollider>();
  physics.scene.Load();

  for (int step = 0; step < 10; ++step) {
    // Each target starts from the transform's current position, so the moves add up only if the
    // step writes the body's position back: ten moves of 0.3 take z from 3 to 0.
    body.MovePosition(enemy.GetTransform().Position() - Vector3{0, 0, 0.3f});
    physics.Steps(1);
  }
  EXPECT_NEAR(enemy.GetTransform().Position().z, 0.0f, 1e-4f) << "the transform follows the moves";
  EXPECT_EQ(journal, Journal{"Zone:trigger:Enemy"});
}

TEST_F(PhysicsContact, ABodyLandingOnTheGroundHearsOneCollisionAndSoDoesTheGround) {
  ContactProbe& ground = Probe(physics.Box("Ground", {0, -0.5f, 0}, {20, 1, 20}));
  engine::Rigidbody& limb = physics.Body("Limb", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
  ContactProbe& limbProbe = Probe(limb);
  physics.scene.Load();

  physics.Steps(150);  // 3 s: it falls, bounces at most a little, and rests
  EXPECT_EQ(journal, (Journal{"Ground:collision:Limb", "Limb:collision:Ground"}));
  EXPECT_EQ(limbProbe.lastThisCollider, "Limb");
  EXPECT_EQ(ground.lastThisCollider, "Ground");
  // Relative velocity is the other side's minus the listener's own. A fall of 0.12 in a 0.02 s
  // step is about 6 per second, so the limb hears about +6 from the resting ground and the ground
  // about -6.
  EXPECT_GT(limbProbe.lastRelativeVelocity.y, 4.0f) << "the ground comes up at the falling limb";
  EXPECT_LT(ground.lastRelativeVelocity.y, -4.0f);
  // Within one step's fall (about 0.12) of the ground's top.
  EXPECT_NEAR(limbProbe.lastPoint.y, 0.0f, 0.08f) << "the contact is on the ground's top";
  EXPECT_NEAR(limbProbe.lastPoint.x, 0.0f, 0.3f);
}

// A body built of colliders on its children meets the ground through each of them: each collider
// hears its own landing, the ground hears both.
TEST_F(PhysicsContact, EachColliderOfABodyOfSeveralHearsItsOwnLanding) {
  Probe(physics.Box("Ground", {0, -0.5f, 0}, {20, 1, 20}));
  engine::SceneObject& limb = physics.Object("Limb", {0, 2, 0});
  // This object gets no collider of its own, which Body would have added, so only the two children
  // can touch the ground.
  limb.AddComponent<engine::Rigidbody>();
  for (const auto& [name, x] : {std::pair{"Left", -0.5f}, std::pair{"Right", 0.5f}}) {
    engine::SceneObject& part = physics.Object(name, {x, 0, 0}, 0, &limb);
    part.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    part.AddComponent<ContactProbe>(journal);
  }
  physics.scene.Load();

  physics.Steps(150);
  // Both parts land level with each other, so the order of their reports is left open; sorting
  // makes the comparison independent of it.
  std::sort(journal.begin(), journal.end());
  EXPECT_EQ(journal, (Journal{"Ground:collision:Left", "Ground:collision:Right", "Left:collision:Ground",
                              "Right:collision:Ground"}));
}

// Lifted a little off the ground (more than the distance at which contacts are kept, less than the
// margin by which the broadphase keeps the pair), a body no longer touches it: put back, it lands anew.
TEST_F(PhysicsContact, ABodyLiftedJustOffTheGroundStopsTouchingItAndLandsAgain) {
  Probe(physics.Box("Ground", {0, -0.5f, 0}, {20, 1, 20}));
  engine::Rigidbody& limb = physics.Body("Limb", {0, 0.5f, 0}, {1, 1, 1});
  limb.SetUseGravity(false);
  Probe(limb);
  physics.scene.Load();
  physics.Steps(2);
  EXPECT_EQ(journal, (Journal{"Ground:collision:Limb", "Limb:collision:Ground"})) << "resting on the ground";

  journal.clear();
  // The journal was emptied while the box was touching, so entries can come only from a new
  // landing. If the 0.1 lift did not count as parting, putting the box back would report nothing.
  for (const float lift : {0.1f, 0.0f}) {
    limb.GetTransform().SetPosition({0, 0.5f + lift, 0});
    // Clears any speed the contact gave the box, which would otherwise carry it away from the
    // height under test.
    limb.SetVelocity(Vector3::Zero());
    physics.Steps(2);
  }
  EXPECT_EQ(journal, (Journal{"Ground:collision:Limb", "Limb:collision:Ground"})) << "lifted, then put back";
}

TEST_F(PhysicsContact, SolidsWithoutADynamicBodyNeverReportEachOther) {
  struct Case {
    const char* what;
    bool firstKinematicBody;
    bool secondKinematicBody;
  };
  const Case cases[] = {
      {"two static colliders", false, false},
      {"a kinematic body and a static collider", true, false},
      {"two kinematic bodies", true, true},
  };
  for (const Case& c : cases) {
    testing_support::PhysicsScene scene;
    Journal heard;
    auto make = [&](const char* name, float x, bool kinematic) {
      engine::SceneObject& object = scene.Object(name, {x, 0, 0});
      if (kinematic) object.AddComponent<engine::Rigidbody>().SetKinematic(true);
      object.AddComponent<engine::BoxCollider>();
      object.AddComponent<ContactProbe>(heard);
      return &object;
    };
    engine::SceneObject* first = make("First", 3.0f, c.firstKinematicBody);
    make("Second", 0.0f, c.secondKinematicBody);
    scene.scene.Load();
    // First passes right through Second: the boxes touch from x = 1 to x = -1, so several steps
    // see them in contact.
    for (float x = 3.0f; x > -3.0f; x -= 0.5f) {
      first->GetTransform().SetPosition({x, 0, 0});
      scene.Steps(1);
    }
    EXPECT_TRUE(heard.empty()) << c.what;
  }
}

TEST_F(PhysicsContact, ADisabledColliderTakesPartInNothingAndReportsAgainOnceEnabled) {
  engine::BoxCollider& zone = physics.Box("Zone", {0, 0, 0}, Vector3::One(), 0, true);
  Probe(zone);
  engine::BoxCollider& enemy = physics.Box("Enemy", {0, 0, 0.5f});
  physics.scene.Load();
  zone.SetEnabled(false);
  physics.Steps(3);
  EXPECT_TRUE(journal.empty());

  zone.SetEnabled(true);
  physics.Steps(3);
  EXPECT_EQ(journal, Journal{"Zone:trigger:Enemy"});

  journal.clear();
  enemy.GetObject().SetActive(false);
  physics.Steps(2);
  enemy.GetObject().SetActive(true);
  physics.Steps(2);
  EXPECT_EQ(journal, Journal{"Zone:trigger:Enemy"}) << "a reactivated object starts touching again";
}

TEST_F(PhysicsContact, LayersThatDoNotCollideNeitherReportNorPush) {
  constexpr int LIMB_LAYER = 10;
  constexpr int GROUND_LAYER = 11;
  physics.world.SetLayerCollision(LIMB_LAYER, GROUND_LAYER, false);
  EXPECT_FALSE(physics.world.LayersCollide(GROUND_LAYER, LIMB_LAYER)) << "the matrix is symmetric";
  EXPECT_TRUE(physics.world.LayersCollide(LIMB_LAYER, LIMB_LAYER));
  Probe(physics.Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, GROUND_LAYER));
  engine::Rigidbody& limb = physics.Body("Limb", {0, 1, 0});
  limb.GetObject().SetLayer(LIMB_LAYER);
  physics.scene.Load();
  physics.Steps(50);
  EXPECT_TRUE(journal.empty());
  // Had the ground pushed back, the limb would rest at y = 0.5, half its height above the ground's
  // top at 0.
  EXPECT_LT(limb.GetTransform().Position().y, -2.0f) << "it fell through";
}

TEST_F(PhysicsContact, PairsAreDeliveredInRegistrationOrderAndRunsRepeat) {
  auto run = [](Journal& heard) {
    testing_support::PhysicsScene scene;
    for (const char* name : {"ZoneC", "ZoneA", "ZoneB"}) {
      scene.Box(name, {0, 0, 0}, Vector3::One(), 0, true).GetObject().AddComponent<ContactProbe>(heard);
    }
    engine::BoxCollider& enemy = scene.Box("Enemy", {0, 0, 5});
    enemy.GetObject().AddComponent<ContactProbe>(heard);
    scene.scene.Load();
    // The first step reports only the zones among themselves, because the enemy is still 5 away.
    // The second adds its three pairs, which is why they come last.
    scene.Steps(1);
    enemy.GetTransform().SetPosition({0, 0, 0});
    scene.Steps(1);
  };
  run(journal);
  // The zones also overlap each other from the start (trigger with trigger).
  const Journal expected{
      "ZoneC:trigger:ZoneA", "ZoneA:trigger:ZoneC", "ZoneC:trigger:ZoneB", "ZoneB:trigger:ZoneC",
      "ZoneA:trigger:ZoneB", "ZoneB:trigger:ZoneA",
      "ZoneC:trigger:Enemy", "Enemy:trigger:ZoneC", "ZoneA:trigger:Enemy", "Enemy:trigger:ZoneA",
      "ZoneB:trigger:Enemy", "Enemy:trigger:ZoneB",
  };
  EXPECT_EQ(journal, expected);
  Journal again;
  run(again);
  EXPECT_EQ(again, journal);
}

TEST_F(PhysicsContact, AColliderDeactivatedByTheFirstHandlerHearsNothing) {
  engine::BoxCollider& enemy = physics.Box("Enemy", {0, 0, 5});
  Probe(enemy);
  ContactProbe& player = Probe(physics.Box("Player", {0, 0, 0}, Vector3::One(), 0, true));
  // Enemy is created first, yet the expected entry needs the trigger's side to be called first:
  // Player's handler then deactivates Enemy before Enemy's half of the pair is delivered.
  player.deactivateOnContact = &enemy.GetObject();
  physics.scene.Load();
  enemy.GetTransform().SetPosition({0, 0, 0.5f});
  physics.Steps(2);
  EXPECT_EQ(journal, Journal{"Player:trigger:Enemy"});
}

TEST_F(PhysicsContact, FrameLoopRunsTheStepsAndTheirContactCalls) {
  Probe(physics.Box("Player", {0, 0, 0}, Vector3::One(), 0, true));
  engine::BoxCollider& enemy = physics.Box("Enemy", {0, 0, 0.5f});
  physics.scene.Load();
  // One frame of about 0.0167 s is short of the 0.02 s step, while two make 0.0333 s, enough for
  // one. The boxes overlap from loading on, but the contact is reported only when that step runs.
  physics.scene.Frame();  // 1/60 s: no step is due yet
  EXPECT_TRUE(journal.empty());
  physics.scene.Frame();  // 2/60 s: the first 0.02 s step
  EXPECT_EQ(journal, Journal{"Player:trigger:Enemy"});
  (void)enemy;
}

}  // namespace
