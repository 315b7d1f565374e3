#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

// The world values as the scalar sums and products of Quaternion and Vector3 compose them: a root
// maps a point with its own local values, an object below it through the cached map of the axes.
struct ScalarPose {
  Vector3 position, scale, axisX, axisY, axisZ;
  Quaternion rotation;
  Vector3 localPosition, localScale;
  Quaternion localRotation;
  bool root = true;

  Vector3 TransformPoint(const Vector3& p) const {
    if (root) return localPosition + localRotation * Vector3::Scale(localScale, p);
    return position + axisX * p.x + axisY * p.y + axisZ * p.z;
  }
  static ScalarPose Of(const ScalarPose* up, const Vector3& p, const Quaternion& r, const Vector3& s) {
    ScalarPose pose;
    pose.localPosition = p;
    pose.localRotation = r;
    pose.localScale = s;
    const Vector3 x = r * Vector3{s.x, 0.0f, 0.0f};
    const Vector3 y = r * Vector3{0.0f, s.y, 0.0f};
    const Vector3 z = r * Vector3{0.0f, 0.0f, s.z};
    if (!up) {
      pose.position = p, pose.rotation = r, pose.scale = s, pose.axisX = x, pose.axisY = y, pose.axisZ = z;
      return pose;
    }
    auto map = [up](const Vector3& v) { return up->axisX * v.x + up->axisY * v.y + up->axisZ * v.z; };
    pose.root = false;
    pose.position = up->TransformPoint(p);
    pose.rotation = up->rotation * r;
    pose.scale = Vector3::Scale(up->scale, s);
    pose.axisX = map(x), pose.axisY = map(y), pose.axisZ = map(z);
    return pose;
  }
};

bool SameBits(const Quaternion& a, const Quaternion& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

// However the world values are computed, they are those of the scalar composition to the bit:
// three levels of random poses, with zeros of both signs, unit and mirrored scales.
TEST(Transform, WorldValuesAreTheScalarCompositionToTheBit) {
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  auto value = [&next] {
    switch (next() % 6) {
      case 0: return 0.0f;
      case 1: return -0.0f;
      case 2: return 1.0f;
      default: return static_cast<float>(static_cast<int>(next() % 20001) - 10000) / 997.0f;
    }
  };
  auto vector = [&value] { return Vector3{value(), value(), value()}; };
  auto rotation = [&value] { return Quaternion{value(), value(), value(), value()}.Normalized(); };
  for (int trial = 0; trial < 300; ++trial) {
    Scene scene;
    SceneObject* parent = nullptr;
    const ScalarPose* up = nullptr;
    ScalarPose poses[3];
    for (int level = 0; level < 3; ++level) {
      SceneObject& object = scene.CreateObject("Level", parent);
      const Vector3 position = vector();
      const Quaternion turn = rotation();
      const Vector3 scale = trial % 3 == 0 ? Vector3::One() : vector();
      object.GetTransform().SetLocalPosition(position);
      object.GetTransform().SetLocalRotation(turn);
      object.GetTransform().SetLocalScale(scale);
      poses[level] = ScalarPose::Of(up, position, turn.Normalized(), scale);
      up = &poses[level];
      parent = &object;
      const engine::Transform& transform = object.GetTransform();
      const Vector3 point = vector();
      EXPECT_TRUE(SameBits(transform.Position(), up->position)) << "trial " << trial << ", level " << level;
      EXPECT_TRUE(SameBits(transform.Rotation(), up->rotation)) << "trial " << trial << ", level " << level;
      EXPECT_TRUE(SameBits(transform.LossyScale(), up->scale)) << "trial " << trial << ", level " << level;
      EXPECT_TRUE(SameBits(transform.TransformPoint(point), up->TransformPoint(point)))
          << "trial " << trial << ", level " << level;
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
