#include <gtest/gtest.h>

#include "engine/animation/TrailRenderer.h"
#include "engine/scene/Scene.h"

using engine::TrailRenderer;
using engine::Vector3;

namespace {

class TrailRendererTest : public ::testing::Test {
protected:
  TrailRendererTest() : blade(scene.CreateObject("Blade")), trail(blade.AddComponent<TrailRenderer>()) {
    trail.SetPointLifetime(0.5f);
    trail.SetMinVertexDistance(0.1f);
    scene.Load();
  }

  // Frames of 1/60 s, moving the blade by `step` along x before each.
  void Swing(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      blade.GetTransform().Translate({step, 0, 0});
      scene.Frame();
    }
  }

  engine::Scene scene;
  engine::SceneObject& blade;
  TrailRenderer& trail;
};

TEST_F(TrailRendererTest, RecordsPointsAtLeastTheMinimumDistanceApartOldestFirst) {
  Swing(10, 0.06f);  // a point every other frame: 0.06 is short of 0.1, 0.12 is not
  ASSERT_EQ(trail.PositionCount(), 5);
  for (int i = 0; i < trail.PositionCount(); ++i) {
    EXPECT_NEAR(trail.GetPosition(i).x, 0.06f + 0.12f * static_cast<float>(i), 1e-4f) << "point " << i;
  }
  EXPECT_EQ(trail.GetPosition(9), Vector3::Zero()) << "out of range";
}

TEST_F(TrailRendererTest, ForgetsPointsOlderThanItsTime) {
  Swing(60, 0.2f);  // one point per frame, for a second
  // Points live 0.5 s: about 30 frames' worth remain, and the oldest is at most 0.5 s old.
  EXPECT_NEAR(trail.PositionCount(), 31, 1);
  EXPECT_GT(trail.GetPosition(0).x, 0.2f * 29.0f);
  Swing(40, 0.0f);  // standing still: the old points age out, the trail shrinks to where it stands
  ASSERT_EQ(trail.PositionCount(), 1);
  EXPECT_NEAR(trail.GetPosition(0).x, 12.0f, 1e-3f);
}

TEST_F(TrailRendererTest, ClearEmptiesItDisablingKeepsItAndANonEmittingTrailRecordsNothing) {
  Swing(6, 0.2f);
  trail.Clear();
  EXPECT_EQ(trail.PositionCount(), 0);

  Swing(3, 0.2f);
  blade.SetActive(false);
  EXPECT_EQ(trail.PositionCount(), 3) << "a pooled object must clear its trail itself";
  blade.SetActive(true);
  trail.Clear();
  trail.SetEmitting(false);
  Swing(5, 0.2f);
  EXPECT_EQ(trail.PositionCount(), 0);
}

}  // namespace
