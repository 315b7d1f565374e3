#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/ambience/AlphaZoningListener.h"
#include "game/ambience/FogZoningListener.h"
#include "game/ambience/ZoningEnabler.h"
#include "tests/game/ambience/ZoningScene.h"

using ambience_testing::DAY_FOG;
using ambience_testing::NIGHT_FOG;
using ambience_testing::ZoningScene;

namespace {

// Differs from both the day and the night fog, so a sprite still showing it has not been touched
// by a blend.
constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

// The zoning scene with a fog sprite authored grey, a night-only sprite, and an enabler that switches
// a lamp authored on (the enabler's own object stays on).
struct Listeners : ZoningScene {
  engine::SpriteRenderer* fogSprite = nullptr;
  engine::SpriteRenderer* nightSprite = nullptr;
  engine::SceneObject* lamp = nullptr;
  game::ZoningEnabler* enabler = nullptr;

  // The lambda runs inside the base constructor, after the scene exists but before it loads. It
  // may use the inherited scene and the parameters, but must not store into the pointers above:
  // their initialisers run later and would set them back to null.
  explicit Listeners(bool enabledAtStart = false, bool isZoningReset = true)
      : ZoningScene([&](game::ZoningManager& manager) {
          manager.m_isZoningReset = isZoningReset;
          engine::SceneObject& fog = scene.CreateObject("Fog");
          fog.AddComponent<engine::SpriteRenderer>().SetColor(GREY);
          fog.AddComponent<game::FogZoningListener>();
          engine::SceneObject& stars = scene.CreateObject("Stars");
          stars.AddComponent<engine::SpriteRenderer>();
          stars.AddComponent<game::AlphaZoningListener>();
          auto& lampSwitch = scene.CreateObject("LampSwitch").AddComponent<game::ZoningEnabler>();
          // The lamp is a separate object from its switch, so turning it off leaves the enabler
          // running and able to turn it on again.
          lampSwitch.m_gameObject = scene.CreateObject("Lamp");
          lampSwitch.m_isEnabledAtStart = enabledAtStart;
        }) {
    // Found after the load: the fixture's own members only exist once the base is built.
    for (engine::SceneObject* root : scene.Roots()) {
      // Only root objects are searched; a name that is missing or nested leaves its pointer null.
      if (root->GetName() == "Fog") fogSprite = root->GetComponent<engine::SpriteRenderer>();
      if (root->GetName() == "Stars") nightSprite = root->GetComponent<engine::SpriteRenderer>();
      if (root->GetName() == "Lamp") lamp = root;
      if (root->GetName() == "LampSwitch") enabler = root->GetComponent<game::ZoningEnabler>();
    }
  }
  // Runs until `changes` transitions have ended (and one frame more for the sprites' update).
  void UntilTransitionsEnded(int changes) {
    while (journal.Count("ended") < changes && scene.GetTime().GameTime() < 1000.0) scene.Frame();
    // The count covers the whole life of the fixture, so asking for 2 after 1 waits for one more
    // transition. The limit of 1000 game seconds ends the loop when a transition never comes, and
    // the test then fails on its own checks instead of hanging.
    scene.Frame();
  }
};

TEST(ZoningListenerTest, TheNightSpriteStartsInvisibleAndIsNearlyOpaqueAfterOneTransition) {
  Listeners world;
  EXPECT_EQ(world.nightSprite->GetColor().a, 0.0f);
  world.StartRun();
  world.UntilTransitionsEnded(1);
  // With steps of about a sixtieth, the last blend below 1 lies near 0.98, which fits between the
  // two bounds.
  EXPECT_GT(world.nightSprite->GetColor().a, 0.95f);
  EXPECT_LT(world.nightSprite->GetColor().a, 1.0f) << "the last blend is the last step below 1";
  world.UntilTransitionsEnded(2);
  // The second transition leads back to day, so the same listener now fades the sprite out.
  EXPECT_LT(world.nightSprite->GetColor().a, 0.05f);
}

TEST(ZoningListenerTest, TheFogSpriteKeepsItsAuthoredGreyUntilTheFirstTransitionWhichStartsFromTheDayFog) {
  Listeners world;
  world.StartRun();
  // Just short of the 50 s at which the first change is due.
  world.Seconds(49.9f);
  EXPECT_EQ(world.fogSprite->GetColor(), GREY);
  while (world.journal.Count("fog") == 0) world.scene.Frame();
  world.scene.Frame();  // the sprite takes the blend in its own update
  const engine::Color first = world.fogSprite->GetColor();
  // A step of one sixtieth moves red by 0.7 / 60, about 0.012, so the first blend is still within
  // 0.02 of the day fog. Had it started from the authored grey, red would be near 0.5 instead of
  // 0.8.
  EXPECT_NEAR(first.r, DAY_FOG.r, 0.02f);
  EXPECT_NEAR(first.b, DAY_FOG.b, 0.02f);
  world.UntilTransitionsEnded(1);
  EXPECT_NEAR(world.fogSprite->GetColor().b, NIGHT_FOG.b, 0.02f);
}

TEST(ZoningListenerTest, ATitleScreenResetRestoresTheSpritesOnlyWhenResetIsAsked) {
  const struct {
    bool isZoningReset;
    bool restored;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    Listeners world(false, c.isZoningReset);
    world.StartRun();
    world.UntilTransitionsEnded(1);
    const engine::Color fogAtNight = world.fogSprite->GetColor();
    const engine::Color starsAtNight = world.nightSprite->GetColor();
    world.GameOver();
    world.TitleScreen();
    world.scene.Frame();
    if (c.restored) {
      EXPECT_EQ(world.fogSprite->GetColor(), GREY);
      EXPECT_EQ(world.nightSprite->GetColor().a, 0.0f);
    } else {
      EXPECT_EQ(world.fogSprite->GetColor(), fogAtNight);
      EXPECT_EQ(world.nightSprite->GetColor(), starsAtNight);
    }
    // The lamp is off at the start and was lit at night: a reset puts it back, none leaves it lit.
    EXPECT_EQ(world.lamp->ActiveSelf(), !c.restored) << "the enabler follows the reset";
  }
}

// A run that ends at night: the night-only lamp goes out with the reset to day, stays out through
// the next run's day and comes on at its night, as in the first run (not inverted from then on).
TEST(ZoningListenerTest, AfterAResetAtNightTheNightOnlyObjectFollowsTheDayAndNightAgain) {
  for (const bool enabledAtStart : {false, true}) {
    SCOPED_TRACE(enabledAtStart);
    Listeners world(enabledAtStart);
    world.StartRun();
    world.UntilTransitionsEnded(1);
    EXPECT_EQ(world.lamp->ActiveSelf(), !enabledAtStart) << "night";
    world.GameOver();
    world.TitleScreen();
    world.scene.Frame();
    EXPECT_EQ(world.lamp->ActiveSelf(), enabledAtStart) << "the title screen's day";
    world.StartRun();
    world.Seconds(30.0f);
    EXPECT_EQ(world.lamp->ActiveSelf(), enabledAtStart) << "the next run's day";
    world.UntilTransitionsEnded(2);
    EXPECT_EQ(world.lamp->ActiveSelf(), !enabledAtStart) << "the next run's night";
  }
}

TEST(ZoningListenerTest, AnEnablerSwitchesItsObjectAtTheEndOfEveryTransition) {
  // The lamp is created active, so the first row also proves that the start flag is applied: off
  // at start, on after one transition, off after two. The second row is the mirror image.
  const struct {
    bool enabledAtStart;
    bool atStart, afterFirst, afterSecond;
  } cases[] = {{false, false, true, false}, {true, true, false, true}};
  for (const auto& c : cases) {
    Listeners world(c.enabledAtStart);
    EXPECT_EQ(world.lamp->ActiveSelf(), c.atStart) << c.enabledAtStart;
    world.StartRun();
    // Half a second into the transition, which begins at about 50 s and ends a little after 51 s.
    world.Seconds(50.5f);
    EXPECT_EQ(world.lamp->ActiveSelf(), c.atStart) << "not before the transition ends";
    world.UntilTransitionsEnded(1);
    EXPECT_EQ(world.lamp->ActiveSelf(), c.afterFirst) << c.enabledAtStart;
    world.UntilTransitionsEnded(2);
    EXPECT_EQ(world.lamp->ActiveSelf(), c.afterSecond) << c.enabledAtStart;
  }
}

TEST(ZoningListenerTest, AFadeStartedDuringAnotherReplacesIt) {
  Listeners world;
  auto* stars = world.nightSprite->GetObject().GetComponent<game::AlphaZoningListener>();
  // No run is started, so the manager raises nothing and these two direct calls are the only
  // fades. The same argument gives opposite directions because the listener alternates between
  // fading in and out.
  stars->LerpOnlyAlpha(1.0f);  // fade in
  world.Seconds(0.5f);
  stars->LerpOnlyAlpha(1.0f);  // fade out, from opaque
  // Longer than the second fade's one second, counted from its own start; a leftover first fade
  // would still pull the alpha up or keep the flag set.
  world.Seconds(1.2f);
  EXPECT_FALSE(stars->m_isTransitioning);
  EXPECT_LT(world.nightSprite->GetColor().a, 0.05f) << "one blend at its own pace, not two sharing a step";
}

}  // namespace
