/*
 * Checks how a child's world values follow from its parent's, how a rotation survives a trip
 * through Euler angles, and whether moving an object raises the scene's epoch. Vector comparisons
 * go through one helper that allows 1e-4 on each axis, because rotating leaves small float errors.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

using engine::Quaternion;
using engine::Scene;
using engine::SceneObject;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, WorldValuesComposeThroughTheParents) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& child = scene.CreateObject("Child", &parent);
  child.GetTransform().SetLocalPosition({0, 0, 1});

  // Yaw 90 turns +z towards +x; the parent's scale doubles the offset.
  ExpectNear(child.GetTransform().Position(), {12, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});

  // Setting a world position undoes the parent's transform: (10, 4, 0) minus the parent's (10, 0,
  // 0) is (0, 4, 0), a yaw leaves y alone, and dividing by the scale of 2 gives a local y of 2.
  child.GetTransform().SetPosition({10, 4, 0});
  ExpectNear(child.GetTransform().LocalPosition(), {0, 2, 0});
  ExpectNear(child.GetTransform().InverseTransformPoint({10, 4, 0}), {0, 0, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
  const struct {
    Vector3 degrees;
  } cases[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 45, 0}}, {{0, 0, 60}}, {{10, 20, 30}}, {{350, 180, 5}}};
  for (const auto& c : cases) {
    const Vector3 back = Quaternion::Euler(c.degrees).EulerAngles();
    const Quaternion a = Quaternion::Euler(c.degrees);
    const Quaternion b = Quaternion::Euler(back);
    // The same rotation, possibly written with other angles: compare the rotated axes.
    ExpectNear(a * Vector3::Forward(), b * Vector3::Forward());
    // Two axes are enough: once forward and up agree, the third axis follows from them.
    ExpectNear(a * Vector3::Up(), b * Vector3::Up());
  }
}

TEST(Transform, EveryChangeMovesTheSceneEpoch) {
  Scene scene;
  SceneObject& object = scene.CreateObject("Object");
  const auto before = scene.TransformEpoch();
  object.GetTransform().SetPosition({1, 0, 0});
  EXPECT_GT(scene.TransformEpoch(), before);
}

}  // namespace
