/*
 * Checks the player's weapon in a full combat scene: how a strike is classed, how long the weapon
 * stays locked, and what upgrades, equipment and missing references do to it. A strike request
 * makes the weapon look into its perfect zone and then its hit zone, and the events it raises land
 * in the scene's journal in order. Take() hands over the entries and empties the journal, so the
 * tests call it between steps to separate one strike from the next. Time moves by frames of 1/60
 * s, and upgrades and the saved equipment reach the weapon through the state manager.
 */
#include "game/player/UpgradableWeaponWithPerfect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/game/player/CombatScene.h"

namespace game::testing {
namespace {

using Entries = std::vector<std::string>;

// The complete journal of a strike that finds nothing. Comparing with it also proves that no
// recovery ended in that moment, as OnRecoveryTimeOver would be an extra entry.
const Entries MISS = {"OnStrike", "OnStrikeFeedback", "OnMissedStrike", "OnMissedStrikeFeedback"};

// 30 frames of 1/60 s reach the 0.5 s recovery of the first step; 29 do not.
constexpr int FRAMES_BEFORE_RECOVERY_ENDS = 29;

struct WeaponTest : ::testing::Test {
  CombatScene world;
};

// The depth decides the class: with the starting range the hit zone covers z 10 to 20 and the
// perfect zone z 13 to 17. So 15 lies in both, 11 in the hit zone alone and 30 in neither.
struct EnemyPlacement {
  const char* name;
  float z;
  int layer = ENEMY_LAYER;
  bool isEnemy = true;  // false: a plain object with a collider (a crate on the enemies' layer)
};

// The expected entries are the whole journal of one strike, and armedAfterwards is read in the
// same frame, before any recovery could have run out.
struct ClassCase {
  const char* title;
  std::vector<EnemyPlacement> objects;
  Entries expected;
  bool armedAfterwards;
};

// The perfect zone is searched first and its enemies die at once, so an enemy at 15 is not struck
// again by the hit zone around it. With A at 15 and B at 11, A is struck with true, B with false,
// and a single perfect result closes the strike.
TEST_F(WeaponTest, EachStrikeIsClassedByWhatItsTwoZonesHeld) {
  const ClassCase cases[] = {
      {"nothing in either zone", {}, MISS, false},
      {"an enemy beyond the hit zone", {{"Far", 30.0f}}, MISS, false},
      {"an enemy in the perfect zone on another layer", {{"Ghost", 15.0f, 3}}, MISS, false},
      {"an enemy in the perfect zone",
       {{"A", 15.0f}},
       {"OnStrike", "OnStrikeFeedback", "OnEnemyStruck(A, true)", "OnKilledWithPerfect(A, true)", "OnRecoveryTimeOver",
        "OnPerfectStrike", "OnPerfectStrikeFeedback"},
       true},
      {"an enemy only in the hit zone",
       {{"B", 11.0f}},
       {"OnStrike", "OnStrikeFeedback", "OnEnemyStruck(B, false)", "OnKilledWithPerfect(B, false)", "OnRecoveryTimeOver",
        "OnSuccessfulStrike", "OnSuccessfulStrikeFeedback"},
       true},
      {"one enemy in each zone: perfect only",
       {{"A", 15.0f}, {"B", 11.0f}},
       {"OnStrike", "OnStrikeFeedback", "OnEnemyStruck(A, true)", "OnKilledWithPerfect(A, true)", "OnRecoveryTimeOver",
        "OnEnemyStruck(B, false)", "OnKilledWithPerfect(B, false)", "OnRecoveryTimeOver", "OnPerfectStrike",
        "OnPerfectStrikeFeedback"},
       true},
      // Colliders count whatever they are; what does not die stays for the second query and re-arms nothing.
      {"a crate on the enemies' layer in the perfect zone",
       {{"Crate", 15.0f, ENEMY_LAYER, false}},
       {"OnStrike", "OnStrikeFeedback", "OnEnemyStruck(Crate, true)", "OnEnemyStruck(Crate, false)", "OnPerfectStrike",
        "OnPerfectStrikeFeedback"},
       false},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case gets a scene of its own, so that a locked weapon or a crate left standing does not
    // affect the next one.
    CombatScene scene;
    for (const EnemyPlacement& placement : c.objects) {
      if (placement.isEnemy) {
        scene.AddEnemy(placement.name, placement.z).SetLayer(placement.layer);
      } else {
        engine::SceneObject& crate = scene.scene.CreateObject(placement.name);
        crate.SetLayer(placement.layer);
        crate.GetTransform().SetPosition({0.0f, 0.5f, placement.z});
        crate.AddComponent<engine::BoxCollider>();
      }
    }
    scene.Start();
    CombatScene::StrikeRequest();
    EXPECT_EQ(scene.journal.Take(), c.expected);
    EXPECT_EQ(scene.weapon.CanStrike(), c.armedAfterwards);
  }
}

// The ignored requests must not prolong the wait either: although one is made after each of the
// first 29 frames, the 30th still ends the recovery begun by the first strike.
TEST_F(WeaponTest, AMissLocksTheWeaponForTheRecoveryTime) {
  world.Start();
  CombatScene::StrikeRequest();
  EXPECT_EQ(world.journal.Take(), MISS);
  for (int frame = 0; frame < FRAMES_BEFORE_RECOVERY_ENDS; ++frame) {
    world.Frames(1);
    CombatScene::StrikeRequest();
    ASSERT_TRUE(world.journal.entries.empty()) << "a request during the recovery is ignored, frame " << frame;
    ASSERT_FALSE(world.weapon.CanStrike());
  }
  world.Frames(1);
  EXPECT_EQ(world.journal.Take(), Entries{"OnRecoveryTimeOver"});
  EXPECT_TRUE(world.weapon.CanStrike());
  CombatScene::StrikeRequest();
  EXPECT_EQ(world.journal.Take(), MISS);
}

TEST_F(WeaponTest, AKillReArmsAtOnceAndTheStrikesOwnWaitStillEnds) {
  world.AddEnemy("A", 15.0f);
  world.Start();
  CombatScene::StrikeRequest();
  // Drops the strike's entries, among them the OnRecoveryTimeOver raised by the kill. The one
  // expected after 30 frames is a second one, from the wait the strike itself began.
  world.journal.Take();
  ASSERT_TRUE(world.weapon.CanStrike());
  world.Frames(FRAMES_BEFORE_RECOVERY_ENDS);
  EXPECT_TRUE(world.journal.entries.empty());
  world.Frames(1);
  EXPECT_EQ(world.journal.Take(), Entries{"OnRecoveryTimeOver"}) << "the kill did not cancel the strike's own wait";
}

TEST_F(WeaponTest, AStrikeDuringTheWaitOfAKillingStrikeCancelsThatWait) {
  world.AddEnemy("A", 15.0f);
  world.Start();
  CombatScene::StrikeRequest();
  world.journal.Take();
  world.Frames(1);
  CombatScene::StrikeRequest();
  EXPECT_EQ(world.journal.Take(), MISS) << "a tap in the next frame strikes again";
  // The first wait would have ended at frame 30, which is where these 29 frames lead after the one
  // before. The silence shows that it was stopped; the second strike, made after frame 1, ends its
  // wait at frame 31.
  world.Frames(FRAMES_BEFORE_RECOVERY_ENDS);
  EXPECT_TRUE(world.journal.entries.empty()) << "the first strike's wait was stopped by the second request";
  EXPECT_FALSE(world.weapon.CanStrike());
  world.Frames(1);
  EXPECT_EQ(world.journal.Take(), Entries{"OnRecoveryTimeOver"});
}

TEST_F(WeaponTest, AHitOnThePlayerCancelsTheRecoveryWait) {
  engine::SceneObject& runner = world.AddEnemy("Runner", 40.0f);
  world.Start();
  CombatScene::StrikeRequest();
  world.journal.Take();
  world.Frames(10);
  runner.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});  // reaches the player at the next physics step
  world.Frames(2);
  EXPECT_EQ(world.journal.Take(), (Entries{"OnBroadcastedPlayerCurrentHealth(1)", "OnPlayerHit", "OnRecoveryTimeOver"}));
  EXPECT_TRUE(world.weapon.CanStrike());
  CombatScene::StrikeRequest();
  EXPECT_EQ(world.journal.Take(), MISS) << "the next tap strikes";
  // The first strike's wait was due at frame 30, and these frames run from 13 to 41, so it would
  // show up here. The new strike's own wait ends just after, at frame 42. The runner is still on
  // the player, but the invincibility of two seconds outlasts the test.
  world.Frames(FRAMES_BEFORE_RECOVERY_ENDS);
  EXPECT_TRUE(world.journal.entries.empty()) << "the cancelled wait raises nothing when its time comes";
}

// The perfect zone keeps two fifths of the range: 4 of 10, then 5.6 of 14. Around the unchanged
// centre at z 15 the zones grow to 8 to 22 and 12.2 to 17.8, which brings both enemies below
// within reach.
TEST_F(WeaponTest, ARangeUpgradeStretchesTheZoneAndReReadsBothBoxes) {
  world.Start();
  EXPECT_EQ(world.weapon.Hitbox()->GetTransform().LocalScale().z, 10.0f);
  EXPECT_EQ(world.weapon.OverlapBoxScale(), engine::Vector3(4.0f, 2.0f, 10.0f));
  EXPECT_EQ(world.weapon.PerfectOverlapBoxScale(), engine::Vector3(4.0f, 2.0f, 4.0f));

  world.stateManager.IncreaseUpgradelevel(RANGE_TRACK_ID);
  EXPECT_EQ(world.weapon.Range(), 14.0f);
  EXPECT_EQ(world.weapon.Hitbox()->GetTransform().LocalScale().z, 14.0f);
  EXPECT_EQ(world.weapon.OverlapBoxScale(), engine::Vector3(4.0f, 2.0f, 14.0f));
  const engine::Vector3 perfect = world.weapon.PerfectOverlapBoxScale();
  EXPECT_FLOAT_EQ(perfect.z, 5.6f);
  EXPECT_EQ(world.weapon.OverlapBoxPosition(), engine::Vector3(0.0f, 0.01f, 15.0f)) << "stretched about its centre";
  EXPECT_EQ(world.weapon.RecoveryTime(), 0.5f) << "the recovery is another track";

  // z 21 was past the hit zone (10..20), z 12.4 short of the perfect zone (13..17).
  world.AddEnemy("Far", 21.0f);
  world.AddEnemy("Near", 12.4f);
  CombatScene::StrikeRequest();
  const Entries strike = world.journal.Take();
  // Entries 0 and 1 announce the strike. Near's hit, kill and re-arming take 2 to 4, so Far's hit
  // is entry 5.
  EXPECT_EQ(strike[2], "OnEnemyStruck(Near, true)");
  EXPECT_EQ(strike[5], "OnEnemyStruck(Far, false)");
}

TEST_F(WeaponTest, ARecoveryUpgradeChangesOnlyTheWait) {
  world.Start();
  world.stateManager.IncreaseUpgradelevel(RECOVERY_TRACK_ID);
  EXPECT_EQ(world.weapon.RecoveryTime(), 0.25f);
  EXPECT_EQ(world.weapon.OverlapBoxScale(), engine::Vector3(4.0f, 2.0f, 10.0f));
  CombatScene::StrikeRequest();
  world.journal.Take();
  // The upgrade came before the strike, so this wait already uses the shorter time; 14 frames make
  // about 0.233 s.
  world.Frames(14);
  EXPECT_FALSE(world.weapon.CanStrike());
  world.Frames(1);
  EXPECT_TRUE(world.weapon.CanStrike()) << "15 frames of 1/60 s reach 0.25 s";
}

// The range track has three steps, 10, 14 and 18, with indices 0 to 2. Two purchases reach the
// last one; the third stores index 3, which is reported and read as step 2, so the range stays at
// 18.
TEST_F(WeaponTest, AStoredStepPastTheEndOfItsTrackUsesTheLastStep) {
  const struct {
    int purchases;
    float range;
    int step;
    bool reported;
  } cases[] = {{1, 14.0f, 1, false}, {2, 18.0f, 2, false}, {3, 18.0f, 2, true}, {5, 18.0f, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.purchases);
    CombatScene scene;
    scene.Start();
    engine::LogCapture log;
    for (int i = 0; i < c.purchases; ++i) scene.stateManager.IncreaseUpgradelevel(RANGE_TRACK_ID);
    EXPECT_EQ(scene.weapon.Range(), c.range);
    EXPECT_EQ(scene.weapon.RangeUpgradeIndex(), c.step);
    EXPECT_EQ(scene.weapon.Hitbox()->GetTransform().LocalScale().z, c.range);
    EXPECT_EQ(log.Contains(engine::LogChannel::ERROR,
                           "Upgrades: stored step " + std::to_string(c.purchases) +
                               " of upgrade track 100 lies outside its 3 steps; step 2 is used"),
              c.reported);
  }
}

// Inherits everything and adds nothing. Even with a model set, such an item is expected to be
// ignored: being derived from the weapon's data type is not enough to swap the model.
class TintedModelData : public WeaponModelData {};

TEST_F(WeaponTest, OnlyAWeaponModelItemSwapsTheModelAndPlaysItsSound) {
  TintedModelData tinted;
  tinted.m_weaponModel = &world.axeModel;
  world.Start();
  const engine::SceneObject* before = world.weapon.WeaponModel().Get();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->GetName(), "Sword");
  EXPECT_EQ(before->Parent(), &world.hand);

  const BuyableObjectData* ignored[] = {world.red, &tinted, nullptr};
  for (const BuyableObjectData* item : ignored) {
    GameStateManager::OnEquippedItem.Raise(item);
    EXPECT_EQ(world.weapon.WeaponModel().Get(), before);
  }
  EXPECT_TRUE(world.journal.entries.empty()) << "no sound";

  GameStateManager::OnEquippedItem.Raise(world.axe);
  ASSERT_TRUE(world.weapon.WeaponModel());
  EXPECT_EQ(world.weapon.WeaponModel()->GetName(), "Axe");
  EXPECT_EQ(world.weapon.WeaponModel()->Parent(), &world.hand);
  EXPECT_EQ(world.journal.Take(), Entries{"OnEquippedWeaponSFX(axe-sfx)"});
  world.Frames(1);
  EXPECT_EQ(world.hand.Children().size(), 1u) << "the old model is gone at the end of the frame";
}

// The default and the saved model are both named Sword, so the name cannot show that a swap took
// place; the changed address and the sound do.
TEST_F(WeaponTest, TheSavedEquipmentReplacesTheDefaultModelAtStart) {
  world.Load();
  const engine::SceneObject* made = world.weapon.WeaponModel().Get();
  ASSERT_NE(made, nullptr) << "the default model, made when the weapon was created";
  world.scene.Frame();
  EXPECT_NE(world.weapon.WeaponModel().Get(), made) << "the saved equipment is applied on the first frame";
  EXPECT_EQ(world.weapon.WeaponModel()->GetName(), "Sword");
  EXPECT_EQ(world.hand.Children().size(), 1u);
  ASSERT_FALSE(world.journal.entries.empty());
  EXPECT_EQ(world.journal.entries[0], "OnEquippedWeaponSFX(sword-sfx)");
}

TEST_F(WeaponTest, AKillShowsTheHitEffectTwoUnitsAboveTheEnemyTurnedAboutZ) {
  // The x positions all fit into the zone's width of 4. They differ so that each pooled effect can
  // be matched to its enemy, which relies on the effects being taken in the order the enemies were
  // added.
  const float xs[] = {-1.0f, 0.0f, 1.0f};
  for (const float x : xs) world.AddEnemy("E" + std::to_string(x), 15.0f, x);
  world.Start();
  CombatScene::StrikeRequest();
  ASSERT_EQ(world.FxInUse(), 3);
  std::vector<float> angles;
  for (std::size_t i = 0; i < 3; ++i) {
    const engine::Transform& fx = world.fxPool.PooledObjects()[i]->GetTransform();
    EXPECT_EQ(fx.Position(), engine::Vector3(xs[i], 2.5f, 15.0f));
    const engine::Quaternion turn = fx.Rotation();
    EXPECT_NEAR(turn.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turn.y, 0.0f, 1e-6f);
    angles.push_back(turn.EulerAngles().z);
  }
  // Only three equal angles fail the test, since two random turns may coincide.
  EXPECT_FALSE(angles[0] == angles[1] && angles[1] == angles[2]) << "each turn is drawn anew";
}

// The character stands at z 5 and the zone appears at z 20, so it lies 15 ahead of the character
// and not at a fixed place in the world.
TEST_F(WeaponTest, TheHitZoneIsMadeAheadOfTheCharacterWhenTheWeaponIsCreated) {
  world.character.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  world.Load();
  ASSERT_TRUE(world.weapon.Hitbox());
  EXPECT_EQ(world.weapon.Hitbox()->Parent(), &world.character);
  EXPECT_EQ(world.weapon.Hitbox()->GetTransform().Position(), engine::Vector3(0.0f, 0.01f, 20.0f));
  EXPECT_EQ(world.weapon.Hitbox()->GetTransform().LocalScale().z, 0.0f) << "the range is read on the first frame";
  EXPECT_TRUE(world.weapon.CanStrike());
  world.scene.Frame();
  EXPECT_EQ(world.weapon.Hitbox()->GetTransform().LocalScale().z, 10.0f);
  EXPECT_EQ(world.weapon.OverlapBoxPosition(), engine::Vector3(0.0f, 0.01f, 20.0f));
}

TEST_F(WeaponTest, MissingReferencesAreReportedInOrder) {
  // Makes a zone object without the handler component. It is declared outside the loop because the
  // weapon keeps a pointer to it, so it has to outlive the scenes.
  engine::Template bareZone{"BareZone", [](engine::SceneObject&) {}};
  const struct {
    bool recovery, range, model, handler;
    std::vector<std::string> messages;
  } cases[] = {
      {true, true, true, true, {}},
      {false, false, false, true,
       {"No recovery upgrade data referenced in the inspector !", "No range upgrade data referenced in the inspector !",
        "No weapon model data referenced in the inspector !"}},
      {true, false, true, true, {"No range upgrade data referenced in the inspector !"}},
      {true, true, true, false, {"No hitzone with perfect feedback handler component attached to BareZone"}},
  };
  for (const auto& c : cases) {
    CombatScene scene;
    // The references are taken away before Start(), as the weapon checks them while it comes up;
    // the log capture has to be in place by then too.
    if (!c.recovery) scene.weapon.m_recoveryUpgradeData.Reset();
    if (!c.range) scene.weapon.m_rangeUpgradeData.Reset();
    if (!c.model) scene.weapon.m_weaponModelData.Reset();
    if (!c.handler) scene.weapon.m_unitaryHitbox = &bareZone;
    scene.AddEnemy("A", 15.0f);
    engine::LogCapture log;
    scene.Start();
    EXPECT_EQ(log.Messages(engine::LogChannel::ERROR), c.messages);
    if (!c.handler) {
      // Without the handler both boxes keep a size of zero, so the enemy at z 15, normally a
      // perfect kill, is missed.
      EXPECT_EQ(scene.weapon.OverlapBoxScale(), engine::Vector3());
      CombatScene::StrikeRequest();
      EXPECT_EQ(scene.journal.Take(), MISS) << "zero-sized zones find nothing";
    }
  }
}

}  // namespace
}  // namespace game::testing
