#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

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
    ExpectNear(a * Vector3::Up(), b * Vector3::Up());
  }
}

// The same float to the bit (any NaN is as good as another).
bool SameBits(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(float)) == 0;
}
bool SameBits(const Vector3& a, const Vector3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// A point taken into an object's frame goes through each level's three steps; levels whose pose
// is that of a folder (no move, no turn, no scale) are passed over, and what comes out must be,
// to the bit, what the three steps give: zeros keep the sign the rotation gives them, and a
// position of -0 or a scale of 1 written otherwise is no folder.
TEST(Transform, APointTakenIntoAFrameIsWhatEveryStepGivesToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  } levels[] = {
      {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
      {{-0.0f, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
      {{0, 0, 0}, Quaternion{-0.0f, 0, 0, 1}, {1, 1, 1}},
      {{0, 0, 0}, Quaternion::Identity(), {2, 0, 0.5f}},
      {{1.5f, -0.0f, 20}, Quaternion::Euler(0, 180, 0), {1, 1, 1}},
      {{0, 0, 0}, Quaternion::Euler(10, 20, 30), {1, 1, 1}},
  };
  const float values[] = {0.0f, -0.0f, 1.5f, -1.5f, 1e-40f, -3e38f, inf, nan};
  for (const auto& level : levels) {
    for (float x : values) {
      for (float y : values) {
        for (float z : {0.0f, -0.0f, 20.0f, -inf}) {
          Scene scene;
          SceneObject& folder = scene.CreateObject("Folder");
          SceneObject& object = scene.CreateObject("Object", &folder);
          folder.GetTransform().SetLocalPosition(level.position);
          folder.GetTransform().SetLocalRotation(level.rotation);
          folder.GetTransform().SetLocalScale(level.scale);
          const Vector3 point{x, y, z};
          const Vector3 inverseScale{level.scale.x != 0.0f ? 1.0f / level.scale.x : 0.0f,
                                     level.scale.y != 0.0f ? 1.0f / level.scale.y : 0.0f,
                                     level.scale.z != 0.0f ? 1.0f / level.scale.z : 0.0f};
          const Quaternion turn = level.rotation.Normalized().Inverse();
          const Vector3 expected = Vector3::Scale(inverseScale, turn * (point - level.position));
          const Vector3 actual = folder.GetTransform().InverseTransformPoint(point);
          EXPECT_TRUE(SameBits(actual, expected))
              << "point (" << x << ", " << y << ", " << z << ") in a level at (" << level.position.x << ", "
              << level.position.y << ", " << level.position.z << "): (" << actual.x << ", " << actual.y << ", "
              << actual.z << ") instead of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
          // Setting a world position below the level keeps what the level gives.
          object.GetTransform().SetPosition(point);
          EXPECT_TRUE(SameBits(object.GetTransform().LocalPosition(), actual));
        }
      }
    }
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
