/*
 * Drives three ambience components through a small engine scene: a camera controller that turns
 * shop events into animator triggers, a hit feedback that tints a renderer red, and a rotation
 * that adds a fixed angle per frame. The tests build their objects, load the scene and step it by
 * hand, so results are counted in frames of a sixtieth of a second. The events are static, so
 * raising one reaches the component under test without a reference to it. The flash tests share
 * one fixture, while the camera and rotation tests set up their own scenes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/ambience/AutoRotation.h"
#include "game/ambience/CameraAnimationController.h"
#include "game/ambience/ColorVariationHitFeedback.h"
#include "game/core/GeneralEvents.h"
#include "game/player/UpgradableWeapon.h"
#include "support/FlashCount.h"

namespace {

// The triggers an animator saw: it is checked after each event, before any frame consumes them.
TEST(CameraAnimationControllerTest, OpeningAndClosingTheShopFiresZoomInThenZoomOutOnceEach) {
  engine::Scene scene;
  engine::SceneObject& camera = scene.CreateObject("Camera");
  auto& animator = camera.AddComponent<engine::Animator>();
  camera.AddComponent<game::CameraAnimationController>();
  scene.Load();
  scene.Frame();
  game::GeneralEvents::BroadcastCustomizationOpening();
  EXPECT_TRUE(animator.IsTriggerSet("ZoomIn"));
  EXPECT_FALSE(animator.IsTriggerSet("ZoomOut"));
  // Cleared by hand because no frame runs between the two broadcasts to consume it; otherwise the
  // last check would find the opening's ZoomIn still set.
  animator.ResetTrigger("ZoomIn");
  game::GeneralEvents::BroadcastCustomizationClosing();
  EXPECT_TRUE(animator.IsTriggerSet("ZoomOut"));
  EXPECT_FALSE(animator.IsTriggerSet("ZoomIn"));
}

TEST(CameraAnimationControllerTest, WithoutAnAnimatorItSaysSoAndTheZoomDoesNothing) {
  // Created before the scene so that it catches whatever loading and the first frame write.
  engine::LogCapture log;
  engine::Scene scene;
  scene.CreateObject("Camera").AddComponent<game::CameraAnimationController>();
  scene.Load();
  scene.Frame();
  // The whole list is compared, so a second error would fail too, and the assertion stops the test
  // before back() could run on an empty log.
  ASSERT_EQ(log.Messages(engine::LogChannel::ERROR),
            (std::vector<std::string>{"No animator component attached to the gameobject!"}));
  EXPECT_EQ(log.Entries().back().contextName, "Camera");
  // Nothing is expected after these two calls: the test passes if the handlers return without an
  // animator to trigger.
  game::GeneralEvents::BroadcastCustomizationOpening();
  game::GeneralEvents::BroadcastCustomizationClosing();
}

// Members initialise in declaration order, so the scene must come before the renderer it creates,
// and the renderer before the feedback that is added to the same object.
struct FlashScene {
  engine::Scene scene;
  engine::Material shared{"Shared"};
  engine::MeshRenderer& renderer = scene.CreateObject("Target").AddComponent<engine::MeshRenderer>();
  game::ColorVariationHitFeedback& feedback = renderer.GetObject().AddComponent<game::ColorVariationHitFeedback>();
  FlashScene() {
    shared.SetMainColor(engine::Color::White());
    // The white shared material is in place before the load, so the feedback starts from a
    // renderer that already has its authored look.
    renderer.SetSharedMaterial(&shared);
    scene.Load();
    scene.Frame();
  }
  // Reads the material that is drawn, not the shared one: during a flash the two differ, red
  // against white.
  engine::Color Color() const { return renderer.DrawnMaterial()->GetMainColor(); }
};

TEST(ColorVariationHitFeedbackTest, EachStrikeFlashesRedForThreeTenthsOfASecondOnTheObjectsOwnMaterial) {
  const struct {
    const char* name;
    float secondStrikeAt;  // seconds after the first; negative: none
    float redUntil;        // seconds after the first strike
  } cases[] = {{"one strike", -1.0f, 0.3f}, {"a second strike 0.1 s later restarts the flash", 0.1f, 0.4f}};
  for (const auto& c : cases) {
    FlashScene world;
    game::UpgradableWeapon::OnStrikeFeedback.Raise();
    EXPECT_EQ(world.Color(), engine::Color::Red()) << c.name;
    EXPECT_EQ(world.shared.GetMainColor(), engine::Color::White()) << "the shared material stays";
    float elapsed = 0.0f;
    bool struckAgain = false;
    float lastRed = 0.0f;
    while (elapsed < 1.0f) {
      // The frame runs first and the colour is read after it, so lastRed ends as the time of the
      // last frame that still showed red. A flash that never ended would leave it near 1 s and
      // fail.
      world.scene.Frame();
      elapsed += 1.0f / 60.0f;
      // Fires once, on the first frame at or past 0.1 s. The flash then has to last until 0.1 +
      // 0.3 = 0.4 s; if the first strike's end still counted, lastRed would stay near 0.3.
      if (c.secondStrikeAt >= 0.0f && !struckAgain && elapsed >= c.secondStrikeAt) {
        struckAgain = true;
        game::UpgradableWeapon::OnStrikeFeedback.Raise();
      }
      if (world.Color() == engine::Color::Red()) lastRed = elapsed;
    }
    // The tolerance of one and a half frames (0.025 s) absorbs the frame on which the flash ends
    // and the rounding of the summed steps, yet is far below the 0.1 s between the two cases.
    EXPECT_NEAR(lastRed, c.redUntil, 1.5f / 60.0f) << c.name;
    EXPECT_EQ(world.Color(), engine::Color::White()) << c.name;
  }
}

// Strikes every 0.35 s flash red and back about six times a second as authored; with the player's
// "Reduce flashing" the colour changes three times a second at most, and still shows the strikes.
TEST(ColorVariationHitFeedbackTest, WithReducedFlashingTheColourChangesThreeTimesASecondAtMost) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "as authored");
    // Declared before the scene, so the option is in force while the feedback loads and is still
    // there when the scene is destroyed.
    testing_support::ReducedFlashingScope option(reduced);
    FlashScene world;
    // 21 frames are 0.35 s. A flash lasts 0.3 s, so the colour turns white for 0.05 s before the
    // next strike: two changes per 0.35 s, or about 5.7 a second, which is why the authored case
    // expects at least 5.
    world.scene.CreateObject("Striker").AddComponent<testing_support::EveryFrames>().Set(
        21, [] { game::UpgradableWeapon::OnStrikeFeedback.Raise(); });
    // The colour before the first strike is the first sample, so the first turn to red counts as a
    // change.
    std::vector<engine::Color> seen{world.Color()};
    for (int frame = 0; frame < 180; ++frame) {
      world.scene.Frame();
      seen.push_back(world.Color());
    }
    const int most = testing_support::MostChangesInASecond(seen, 1.0f / 60.0f);
    if (reduced) {
      EXPECT_LE(most, 3);
      // The lower bound keeps the reduced case from passing with a colour that never changes.
      EXPECT_GE(most, 2) << "the strikes still show";
    } else {
      EXPECT_GE(most, 5);
    }
  }
}

TEST(AutoRotationTest, TurnsFiveDegreesPerFrameAboutItsOwnAxisNegativeByDefault) {
  // The watched vector is perpendicular to the axis, since one along it would not move. A turn by
  // a about up takes (0, 0, 1) to (sin a, 0, cos a), and about forward takes (1, 0, 0) to (cos a,
  // sin a, 0); for a = -5 degrees that is sin a = -0.087 and cos a = 0.996.
  const struct {
    const char* name;
    game::AutoRotation::RotationAxis axis;
    bool ccw;
    engine::Vector3 turnedVector;  // the object's local vector that shows the turn
    engine::Vector3 expectedAfterOneFrame;
  } cases[] = {
      {"up, clockwise", game::AutoRotation::RotationAxis::UP, false, {0, 0, 1},
       {std::sin(-5.0f * 3.14159265f / 180.0f), 0.0f, std::cos(5.0f * 3.14159265f / 180.0f)}},
      {"up, counter-clockwise", game::AutoRotation::RotationAxis::UP, true, {0, 0, 1},
       {std::sin(5.0f * 3.14159265f / 180.0f), 0.0f, std::cos(5.0f * 3.14159265f / 180.0f)}},
      {"forward, clockwise", game::AutoRotation::RotationAxis::FORWARD, false, {1, 0, 0},
       {std::cos(5.0f * 3.14159265f / 180.0f), std::sin(-5.0f * 3.14159265f / 180.0f), 0.0f}},
  };
  for (const auto& c : cases) {
    engine::Scene scene;
    engine::SceneObject& object = scene.CreateObject("Decoration");
    auto& rotation = object.AddComponent<game::AutoRotation>();
    rotation.m_rotationAxis = c.axis;
    rotation.m_CCWRotation = c.ccw;
    scene.Load();
    scene.Frame();  // the first frame turns once
    const engine::Vector3 turned = object.GetTransform().Rotation() * c.turnedVector;
    EXPECT_NEAR(turned.x, c.expectedAfterOneFrame.x, 1e-4f) << c.name;
    EXPECT_NEAR(turned.y, c.expectedAfterOneFrame.y, 1e-4f) << c.name;
    EXPECT_NEAR(turned.z, c.expectedAfterOneFrame.z, 1e-4f) << c.name;
    // The direction ends up in the sign of the increment: counter-clockwise gives +5, the default
    // -5.
    EXPECT_EQ(rotation.m_angleIncrementation, c.ccw ? 5.0f : -5.0f) << c.name;
  }
}

TEST(AutoRotationTest, SixtyFramesTurnMinusThreeHundredDegreesWhateverTheTimeScale) {
  engine::Scene scene;
  engine::SceneObject& object = scene.CreateObject("Decoration");
  object.AddComponent<game::AutoRotation>();
  // With game time stopped, a turn scaled by delta time would leave the object still; the full
  // -300 degrees show that the step is counted per frame.
  scene.GetTime().SetTimeScale(0.0f);
  scene.Load();
  for (int i = 0; i < 60; ++i) scene.Frame();
  // -300 degrees about up is +60 degrees: forward turns to (sin 60, 0, cos 60).
  const engine::Vector3 forward = object.GetTransform().Forward();
  // The tolerance is ten times wider than in the one-frame test because rounding builds up over
  // sixty turns.
  EXPECT_NEAR(forward.x, std::sin(60.0f * 3.14159265f / 180.0f), 1e-3f);
  EXPECT_NEAR(forward.z, 0.5f, 1e-3f);
}

}  // namespace
