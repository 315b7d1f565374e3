/*
 * Checks which colliders a box query of the physics world returns, and in what order. Tests place
 * shapes with PhysicsScene, load the scene and call its Overlap helper, which turns the found
 * colliders into names so that a whole result is compared at once. Apart from one test that steps
 * to show the order is kept, the queries run without a step, so they have to pick up changed
 * transforms, shapes and enabled states themselves. Shapes that just touch count as found, and
 * results follow the order of first registration.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsScene.h"

using engine::LayerMask;
using engine::Quaternion;
using engine::Vector3;
using Names = std::vector<std::string>;

namespace {

constexpr int ENEMY_LAYER = 8;
constexpr int PROP_LAYER = 9;

TEST(PhysicsOverlap, FindsOnlyCollidersOnLayersInTheMask) {
  testing_support::PhysicsScene physics;
  physics.Box("Default", {0, 0, 0});
  physics.Box("Enemy", {0.5f, 0, 0}, Vector3::One(), ENEMY_LAYER);
  physics.Box("Prop", {-0.5f, 0, 0}, Vector3::One(), PROP_LAYER);
  physics.scene.Load();

  struct Case {
    LayerMask mask;
    Names expected;
  };
  // All three boxes overlap the query box, so the mask alone decides the result. The last two
  // cases expect nothing: one mask has no bits, the other names a layer that holds no object.
  const Case cases[] = {
      {LayerMask::FromLayers({ENEMY_LAYER}), {"Enemy"}},
      {LayerMask::FromLayers({ENEMY_LAYER, PROP_LAYER}), {"Enemy", "Prop"}},
      {LayerMask::FromLayers({0}), {"Default"}},
      {LayerMask::All(), {"Default", "Enemy", "Prop"}},
      {LayerMask{}, {}},
      {LayerMask::FromLayers({31}), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}, c.mask), c.expected) << "mask bits " << c.mask.bits;
  }
}

TEST(PhysicsOverlap, LayerMaskHelpersCoverTheThirtyTwoLayers) {
  EXPECT_TRUE(LayerMask::FromLayers({0, 31}).Contains(31));
  EXPECT_FALSE(LayerMask::FromLayers({0, 31}).Contains(30));
  // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so such layers have to be refused
  // by a range check.
  EXPECT_FALSE(LayerMask::All().Contains(32)) << "there is no layer 32";
  EXPECT_FALSE(LayerMask::All().Contains(-1));
  EXPECT_EQ(LayerMask::FromLayers({40}).bits, 0u) << "out-of-range layers are ignored";
}

TEST(PhysicsOverlap, TakesTouchingShapesAndLeavesSeparatedOnes) {
  // The query box spans x in [-1, 1], y and z in [-1, 1].
  struct Case {
    const char* what;
    Vector3 position;
    bool found;
  };
  // A unit box at x = 1.5 spans [1, 2] and shares the plane x = 1 with the query, which counts as
  // a hit; at 1.51 a gap of 0.01 is already a miss.
  const Case boxes[] = {
      {"unit box whose face meets the query face", {1.5f, 0, 0}, true},
      {"unit box a hair apart", {1.51f, 0, 0}, false},
      {"unit box meeting only at a corner", {1.5f, 1.5f, 1.5f}, true},
      {"unit box past the corner", {1.52f, 1.52f, 1.52f}, false},
      {"unit box inside", {0.2f, 0.1f, 0}, true},
  };
  for (const Case& c : boxes) {
    testing_support::PhysicsScene physics;
    physics.Box("Box", c.position);
    physics.scene.Load();
    EXPECT_EQ(!physics.Overlap({0, 0, 0}, {1, 1, 1}).empty(), c.found) << c.what;
  }

  // At (1.4, 1.4) the sphere's bounding box starts at 0.9 and overlaps the query box, but the
  // nearest edge is farther away than the radius of 0.5. A test of bounds alone would wrongly
  // report it.
  const Case spheres[] = {
      {"sphere touching a face", {1.5f, 0, 0}, true},
      {"sphere off a face", {1.52f, 0, 0}, false},
      {"sphere near a corner but outside its reach", {1.4f, 1.4f, 0}, false},  // 0.566 from the edge
      {"sphere over an edge", {1.3f, 1.3f, 0}, true},                          // 0.424 from the edge
  };
  for (const Case& c : spheres) {
    testing_support::PhysicsScene physics;
    physics.Object("Sphere", c.position).AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    physics.scene.Load();
    EXPECT_EQ(!physics.Overlap({0, 0, 0}, {1, 1, 1}).empty(), c.found) << c.what;
  }

  // A capsule along x, 4 long with radius 0.25: its caps reach 2 from its centre.
  const Case capsules[] = {
      {"capsule whose cap touches the face", {3.0f, 0, 0}, true},
      {"capsule whose cap stops short", {3.05f, 0, 0}, false},
      {"capsule lying above the box, its side touching the top", {0, 1.25f, 0}, true},
      {"capsule lying above the box, clear of it", {0, 1.3f, 0}, false},
  };
  for (const Case& c : capsules) {
    testing_support::PhysicsScene physics;
    auto& capsule = physics.Object("Capsule", c.position).AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(engine::CapsuleCollider::X_AXIS);
    capsule.SetRadius(0.25f);
    // The height includes both caps: a straight part of 3.5 plus two radii of 0.25 gives 4.
    // Centred at x = 3, the capsule therefore ends at x = 1, and at 3.05 it stops 0.05 short.
    capsule.SetHeight(4.0f);
    physics.scene.Load();
    EXPECT_EQ(!physics.Overlap({0, 0, 0}, {1, 1, 1}).empty(), c.found) << c.what;
  }
}

TEST(PhysicsOverlap, ARotatedQueryBoxReachesAlongItsOwnAxes) {
  testing_support::PhysicsScene physics;
  physics.Box("AlongDiagonal", {2.0f, 0, 2.0f}, {0.2f, 0.2f, 0.2f});
  physics.Box("AlongX", {2.8f, 0, 0}, {0.2f, 0.2f, 0.2f});
  physics.scene.Load();

  // A long thin box: 6 along its own x, 0.2 across.
  const Vector3 half{3.0f, 0.1f, 0.1f};
  // AlongX spans 2.7 to 2.9 on the x axis, inside the reach of 3. AlongDiagonal lies about 2.83
  // from the origin, so the same reach gets to it only once the box is turned.
  EXPECT_EQ(physics.Overlap({0, 0, 0}, half), Names{"AlongX"});
  const Quaternion turned = Quaternion::Euler(0, -45, 0);  // its x axis now points along (1, 0, 1)
  EXPECT_EQ(physics.Overlap({0, 0, 0}, half, LayerMask::All(), turned), Names{"AlongDiagonal"});
}

TEST(PhysicsOverlap, RotatedCollidersAreTestedExactly) {
  testing_support::PhysicsScene physics;
  // A 2 x 0.2 x 0.2 bar centred 2 from the query box, turned to point at it, reaches within 1.
  engine::BoxCollider& bar = physics.Box("Bar", {2.0f, 0, 0}, {2.0f, 0.2f, 0.2f});
  physics.scene.Load();
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}), Names{"Bar"});
  bar.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // now along z: it ends 1.9 away
  EXPECT_TRUE(physics.Overlap({0, 0, 0}, {1, 1, 1}).empty());
}

TEST(PhysicsOverlap, DisabledCollidersAndInactiveObjectsAreLeftOutUntilTheyComeBack) {
  testing_support::PhysicsScene physics;
  engine::SceneObject& parent = physics.Object("Parent", {0, 0, 0});
  physics.Object("Child", {0, 0, 0}, 0, &parent).AddComponent<engine::BoxCollider>();
  engine::BoxCollider& disabled = physics.Box("Disabled", {0, 0, 0});
  engine::BoxCollider& inactive = physics.Box("Inactive", {0, 0, 0});
  physics.Box("Trigger", {0, 0, 0}, Vector3::One(), 0, true);
  physics.scene.Load();
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}), (Names{"Child", "Disabled", "Inactive", "Trigger"}))
      << "triggers are found like solid colliders";

  disabled.SetEnabled(false);
  inactive.GetObject().SetActive(false);
  // Child stays active itself, but an inactive parent takes its collider out too, and activating
  // the parent brings it back.
  parent.SetActive(false);
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}), Names{"Trigger"});

  // Back again, in their old order: the order follows the first registration.
  inactive.GetObject().SetActive(true);
  disabled.SetEnabled(true);
  parent.SetActive(true);
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}), (Names{"Child", "Disabled", "Inactive", "Trigger"}));
}

TEST(PhysicsOverlap, ResultsComeInRegistrationOrderWhateverTheirPlaces) {
  testing_support::PhysicsScene physics;
  // Neither the names nor the x values are in sorted order, so a result sorted by either would
  // differ from the expected one. With a half size of 5 the query covers all the positions, from
  // -3 to 4.
  const char* names[] = {"E", "B", "D", "A", "C"};
  const float xs[] = {4, -3, 1, 0, -1};
  for (int i = 0; i < 5; ++i) physics.Box(names[i], {xs[i], 0, 0});
  physics.scene.Load();
  const Names expected{"E", "B", "D", "A", "C"};
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {5, 1, 1}), expected);
  physics.Steps(3);
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {5, 1, 1}), expected) << "stepping changes nothing";
}

TEST(PhysicsOverlap, SeesAMovedTransformWithoutAStep) {
  testing_support::PhysicsScene physics;
  engine::BoxCollider& enemy = physics.Box("Enemy", {0, 0, 10});
  engine::SceneObject& root = physics.Object("Root", {0, 0, 10});
  physics.Object("Child", {0, 0, 0}, 0, &root).AddComponent<engine::SphereCollider>();
  physics.scene.Load();
  EXPECT_TRUE(physics.Overlap({0, 0, 0}, {1, 1, 1}).empty());

  enemy.GetTransform().SetPosition({0, 0, 1.2f});
  root.GetTransform().SetPosition({0, 0, -1.2f});  // the child collider moves with its parent
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}), (Names{"Enemy", "Child"}));
  enemy.GetTransform().SetPosition({0, 0, 3});
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}), Names{"Child"});
}

TEST(PhysicsOverlap, ShapesFollowSizeCentreAndScale) {
  testing_support::PhysicsScene physics;
  engine::BoxCollider& box = physics.Box("Box", {3, 0, 0});
  physics.scene.Load();
  EXPECT_TRUE(physics.Overlap({0, 0, 0}, {1, 1, 1}).empty());

  box.SetSize({3, 1, 1});  // now spans x in [1.5, 4.5]
  EXPECT_TRUE(physics.Overlap({0, 0, 0}, {1, 1, 1}).empty());
  box.SetSize({4, 1, 1});  // [1, 5]: touches
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}), Names{"Box"});

  // Back to unit size first, so the next hit can come only from the shifted centre: 3 - 1.5 = 1.5,
  // and half a unit less is 1, the query's face.
  box.SetSize({1, 1, 1});
  box.SetCenter({-1.5f, 0, 0});  // centred at x = 1.5: touches
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}), Names{"Box"});

  box.SetCenter({0, 0, 0});
  // A half size of 0.5 scaled by 4 is 2, so the box starts at 3 - 2 = 1 and touches; scaled by 3
  // it starts at 1.5 and misses.
  box.GetTransform().SetLocalScale({4, 1, 1});  // size 1 scaled to 4
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}), Names{"Box"});
  box.GetTransform().SetLocalScale({3, 1, 1});
  EXPECT_TRUE(physics.Overlap({0, 0, 0}, {1, 1, 1}).empty());
}

TEST(PhysicsOverlap, CollidersOfABodyAreFoundOneByOne) {
  testing_support::PhysicsScene physics;
  engine::SceneObject& limb = physics.Object("Limb", {0, 0, 0});
  limb.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  // The children are on ENEMY_LAYER while the body's object stays on layer 0, so the mask goes by
  // each collider's own object. Upper spans y from 0 to 1 and Lower from -3.5 to -2.5; only the
  // last query, from -3.5 to 0.5, reaches both.
  physics.Object("Upper", {0, 0.5f, 0}, ENEMY_LAYER, &limb).AddComponent<engine::BoxCollider>();
  physics.Object("Lower", {0, -3, 0}, ENEMY_LAYER, &limb).AddComponent<engine::BoxCollider>();
  physics.scene.Load();
  const LayerMask enemies = LayerMask::FromLayers({ENEMY_LAYER});
  EXPECT_EQ(physics.Overlap({0, 0, 0}, {1, 1, 1}, enemies), Names{"Upper"});
  EXPECT_EQ(physics.Overlap({0, -3, 0}, {1, 1, 1}, enemies), Names{"Lower"});
  EXPECT_EQ(physics.Overlap({0, -1.5f, 0}, {1, 2, 1}, enemies), (Names{"Upper", "Lower"}));
  EXPECT_EQ(physics.world.BodyCount(), 1u);
  EXPECT_EQ(physics.world.ColliderCount(), 2u);
}

TEST(PhysicsOverlap, ReusesOneBufferValidUntilTheNextQuery) {
  testing_support::PhysicsScene physics;
  physics.Box("Near", {0, 0, 0});
  physics.Box("Far", {10, 0, 0});
  physics.scene.Load();
  // Calls the world directly, because the Overlap helper copies names out and would hide the
  // buffer.
  const auto first = physics.world.OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::Identity(), LayerMask::All());
  ASSERT_EQ(first.size(), 1u);
  // Taken before the second query, which reuses the storage: after that, first must no longer be
  // read, and this pointer serves only to compare addresses.
  const auto* storage = first.data();
  const auto second = physics.world.OverlapBox({10, 0, 0}, {1, 1, 1}, Quaternion::Identity(), LayerMask::All());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second.data(), storage) << "the same buffer serves every query";
  EXPECT_EQ(second[0]->GetObject().GetName(), "Far");
}

TEST(PhysicsOverlap, AWorldWithoutCollidersFindsNothing) {
  testing_support::PhysicsScene physics;
  physics.scene.Load();
  EXPECT_TRUE(physics.Overlap({0, 0, 0}, {100, 100, 100}).empty());
  EXPECT_EQ(engine::PhysicsWorld::Of(physics.scene), &physics.world);
  // This scene gets no physics world, unlike the one in PhysicsScene, whose constructor adds it.
  engine::Scene bare;
  EXPECT_EQ(engine::PhysicsWorld::Of(bare), nullptr);
}

}  // namespace
