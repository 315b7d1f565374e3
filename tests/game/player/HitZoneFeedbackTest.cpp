/*
 * Checks which animator triggers and which recovery speed the hit zone's marker receives from
 * strikes, hits, the game over and upgrades. In CombatScene a strike request reaches the weapon
 * and the marker's handler follows the weapon's events; once the journal knows the marker, it can
 * add the pending triggers to an entry in brackets. The last test builds bare handlers instead, to
 * check what they report about unset references.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/player/HitZoneFeedbackHandler.h"
#include "game/player/HitZoneWithPerfectFeedbackHandler.h"
#include "tests/game/player/CombatScene.h"

namespace game::testing {
namespace {

using Entries = std::vector<std::string>;

constexpr int FRAMES_OF_RECOVERY = 30;  // 0.5 s at 1/60 s

struct MarkerTest : ::testing::Test {
  CombatScene world;

  void Start() {
    world.Start();
    // The marker is handed over after the start, so entries from the start itself carry no
    // triggers.
    world.journal.marker = world.Marker();
  }
  // The pending triggers of the marker, in the journal's notation.
  std::string Pending() const {
    // Names are joined in the fixed order of the list, not in the order they were set; with
    // nothing pending the result is empty.
    std::string pending;
    for (const char* trigger : {"Slash", "Recovery", "ReturnToIdle"}) {
      if (world.Marker().IsTriggerSet(trigger)) pending += (pending.empty() ? "" : " ") + std::string(trigger);
    }
    return pending;
  }
};

TEST_F(MarkerTest, EachStrikeClassDrivesTheMarkerAndTheEndOfTheWaitReturnsItToIdle) {
  const struct {
    const char* title;
    float enemyZ;  // 0: no enemy
    // A kill re-arms the weapon at once, so OnRecoveryTimeOver comes before the strike's own
    // class. Slash then replaces the ReturnToIdle just set. A miss kills nothing and goes straight
    // to Recovery.
    Entries strike;
  } cases[] = {
      {"missed", 0.0f, {"OnStrike", "OnStrikeFeedback", "OnMissedStrike", "OnMissedStrikeFeedback [Recovery]"}},
      {"perfect",
       15.0f,
       {"OnStrike", "OnStrikeFeedback", "OnEnemyStruck(A, true)", "OnKilledWithPerfect(A, true)",
        "OnRecoveryTimeOver [ReturnToIdle]", "OnPerfectStrike", "OnPerfectStrikeFeedback [Slash]"}},
      {"successful",
       11.0f,
       {"OnStrike", "OnStrikeFeedback", "OnEnemyStruck(A, false)", "OnKilledWithPerfect(A, false)",
        "OnRecoveryTimeOver [ReturnToIdle]", "OnSuccessfulStrike", "OnSuccessfulStrikeFeedback [Slash]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    CombatScene scene;
    if (c.enemyZ > 0.0f) scene.AddEnemy("A", c.enemyZ);
    scene.Start();
    scene.journal.marker = scene.Marker();
    CombatScene::StrikeRequest();
    EXPECT_EQ(scene.journal.Take(), c.strike);
    // A killing strike starts a recovery wait as well, so all three rows end with the same entry
    // after 30 frames.
    scene.Frames(FRAMES_OF_RECOVERY);
    EXPECT_EQ(scene.journal.Take(), Entries{"OnRecoveryTimeOver [ReturnToIdle]"});
  }
}

TEST_F(MarkerTest, AHitDuringTheRecoveryReturnsToIdleAndTheCancelledWaitSetsNothing) {
  // At z = 40 the runner is out of the strike's reach, so the strike misses and the recovery
  // begins.
  engine::SceneObject& runner = world.AddEnemy("Runner", 40.0f);
  Start();
  CombatScene::StrikeRequest();
  world.journal.Take();
  world.Frames(5);
  // Placing the runner at z = 0 brings it to the player, and the hit follows within the next two
  // frames.
  runner.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
  world.Frames(2);
  EXPECT_EQ(world.journal.Take(),
            (Entries{"OnBroadcastedPlayerCurrentHealth(1)", "OnPlayerHit [ReturnToIdle]", "OnRecoveryTimeOver [ReturnToIdle]"}));
  world.Marker().ResetTrigger("ReturnToIdle");  // as a transition would consume it
  // By now 5 + 2 + 30 = 37 frames have passed since the strike, more than the 30 of the first
  // wait. Had that wait survived the hit, it would have set the trigger again and left an entry.
  world.Frames(FRAMES_OF_RECOVERY);
  EXPECT_TRUE(world.journal.entries.empty());
  EXPECT_EQ(Pending(), "");
}

TEST_F(MarkerTest, TheGameOverReturnsTheMarkerToIdle) {
  Start();
  CombatScene::StrikeRequest();
  ASSERT_EQ(Pending(), "Recovery");
  GameManager::OnGameOver.Raise();
  // The exact match shows that Recovery was cleared as well as ReturnToIdle set.
  EXPECT_EQ(Pending(), "ReturnToIdle");
}

TEST_F(MarkerTest, TheRecoverySpeedIsOneOverTheRecoveryTimeOfTheStoredStep) {
  const struct {
    int recoveryPurchases;
    float speed;
    bool reported;  // a step past the track's end
  } cases[] = {{0, 2.0f, false}, {1, 4.0f, false}, {2, 4.0f, true}};
  // The speed is 1 / 0.5 = 2 at the first step and 4 after one purchase, which means a recovery of
  // 0.25 s. A second purchase passes the end of the track: the error is logged and the speed stays
  // at 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recoveryPurchases);
    CombatScene scene;
    scene.Start();
    engine::LogCapture log;
    for (int i = 0; i < c.recoveryPurchases; ++i) scene.stateManager.IncreaseUpgradelevel(RECOVERY_TRACK_ID);
    EXPECT_EQ(scene.MarkerHandler().RecoveryAnimationSpeed(), c.speed);
    EXPECT_EQ(scene.Marker().GetFloat("recoveryAnimationSpeed"), c.speed);
    EXPECT_EQ(!log.Messages(engine::LogChannel::ERROR).empty(), c.reported);
  }
}

TEST_F(MarkerTest, ARangeUpgradeLeavesTheRecoverySpeed) {
  Start();
  world.Marker().SetFloat("recoveryAnimationSpeed", 7.0f);  // a re-read would overwrite it
  world.stateManager.IncreaseUpgradelevel(RANGE_TRACK_ID);
  EXPECT_EQ(world.Marker().GetFloat("recoveryAnimationSpeed"), 7.0f);
  EXPECT_EQ(world.MarkerHandler().RecoveryAnimationSpeed(), 2.0f);
}

TEST_F(MarkerTest, AOneSecondRecoveryAnimationLastsExactlyTheRecoveryTime) {
  engine::AnimatorController marker{"Marker"};
  marker.AddState({"Idle", 1.0f, 1.0f, "", true, {}});
  marker.AddState({"Slash", 0.2f, 1.0f, "", false, {{"", "Idle", 0.0f}}});
  // This state takes its speed from the parameter. At the speed of 2 its one second plays in 0.5
  // s, the same 30 frames as the weapon's wait.
  marker.AddState({"Recovery", 1.0f, 1.0f, "recoveryAnimationSpeed", false, {}});
  marker.AddAnyStateTransition({"Slash", "Slash", 0.0f});
  marker.AddAnyStateTransition({"Recovery", "Recovery", 0.0f});
  marker.AddAnyStateTransition({"ReturnToIdle", "Idle", 0.0f});
  // The scene is started directly, not through the fixture's Start, so the journal has no marker
  // and the entry expected below has no brackets.
  world.Start();
  world.Marker().SetController(&marker);

  CombatScene::StrikeRequest();
  world.Frames(FRAMES_OF_RECOVERY - 1);
  EXPECT_EQ(world.Marker().CurrentStateName(), "Recovery");
  world.journal.Take();
  world.Frames(1);
  ASSERT_EQ(world.journal.Take(), Entries{"OnRecoveryTimeOver"}) << "the weapon is re-armed in this frame";
  EXPECT_EQ(world.Marker().CurrentStateName(), "Recovery");
  // The time is a sum of thirty rounded steps, hence the small tolerance.
  EXPECT_NEAR(world.Marker().GetNormalizedTime(), 1.0f, 1e-4f) << "played through exactly once";
  // The trigger set when the wait ended takes effect in this frame, one later than the re-arming.
  world.Frames(1);
  EXPECT_EQ(world.Marker().CurrentStateName(), "Idle");
}

TEST(MarkerChecks, MissingReferencesAreReportedOnTheFirstFrameInOrder) {
  const std::string animator = "No animator component attached to the gameobject !";
  const std::string track = "No recovery upgrade data referenced in the inspector !";
  const std::string hitbox = "No hitbox size reference set in the inspector !";
  WeaponUpgradeData recovery;
  recovery.m_upgradeStateList = {{0, 0.5f}};
  const struct {
    bool perfectKind, hasAnimator, hasTrack, hasHitbox;
    std::vector<std::string> messages;
  } cases[] = {
      {true, true, true, true, {}},
      {true, false, false, false, {animator, track, hitbox}},
      {true, true, false, true, {track}},
      {false, false, true, false, {animator, hitbox}},
      {false, true, true, true, {}},
  };
  for (const auto& c : cases) {
    engine::Scene scene;
    engine::SceneObject& zone = scene.CreateObject("Zone");
    engine::SceneObject& size = scene.CreateObject("Size", &zone);
    // The two branches have different types. Casting one to the base makes the result a reference
    // to the component itself, not a copy.
    HitZoneFeedbackBase& handler = c.perfectKind ? static_cast<HitZoneFeedbackBase&>(zone.AddComponent<HitZoneWithPerfectFeedbackHandler>())
                                                 : zone.AddComponent<HitZoneFeedbackHandler>();
    if (c.hasAnimator) handler.m_feedbackAnimator = zone.AddComponent<engine::Animator>();
    if (c.hasTrack) handler.m_recoveryUpgradeData = &recovery;
    if (c.hasHitbox) handler.m_hitboxSizeReference = size;
    engine::LogCapture log;
    // References must be set before this frame, because the handler checks them and reads the
    // recovery time in it.
    scene.Frame();
    EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), c.messages);
    // Without a track there is no time to divide by, and the speed stays 0; otherwise it is 1 /
    // 0.5 = 2, even when other references are missing.
    EXPECT_EQ(handler.RecoveryAnimationSpeed(), c.hasTrack ? 2.0f : 0.0f);
  }
}

}  // namespace
}  // namespace game::testing
