/*
 * Pins down the events, timing and hit zones of UpgradableWeapon and TimingWeapon, which both
 * answer TimingPlayer::OnStrike. EarlierWeaponScene supplies the data, templates, physics and
 * character; a test adds a weapon and perhaps an enemy, calls Start, raises the strike and steps
 * frames. EarlierWeaponJournal turns the static events of both classes into strings, which Take
 * hands over and clears. Weapons and enemies are added before Start, since it loads the scene,
 * runs the first frame and empties the journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/GameTags.h"
#include "game/player/HitZoneFeedbackHandler.h"
#include "game/player/TimingPlayer.h"
#include "game/player/TimingWeapon.h"
#include "game/player/UpgradableWeapon.h"
#include "game/progression/WeaponModelData.h"
#include "game/world/Enemy.h"

namespace game {
namespace {

using Entries = std::vector<std::string>;
// The enemies' layer and the weapons' layer masks must both use this number, or a strike would not
// find the enemy.
constexpr int ENEMY_LAYER = 8;

// What the two earlier weapons announce, in order.
class EarlierWeaponJournal : public engine::Component {
public:
  Entries entries;

protected:
  void OnEnabled() override {
    using J = EarlierWeaponJournal;
    // An event and its feedback twin are recorded separately, so that the tests can fix their
    // order as well as their presence.
    UpgradableWeapon::OnStrike.Subscribe<&J::Strike>(this);
    UpgradableWeapon::OnStrikeFeedback.Subscribe<&J::StrikeFeedback>(this);
    UpgradableWeapon::OnEnemyStruck.Subscribe<&J::Struck>(this);
    UpgradableWeapon::OnSuccessfulStrike.Subscribe<&J::Successful>(this);
    UpgradableWeapon::OnSuccessfulStrikeFeedback.Subscribe<&J::SuccessfulFeedback>(this);
    UpgradableWeapon::OnMissedStrike.Subscribe<&J::Missed>(this);
    UpgradableWeapon::OnMissedStrikeFeedback.Subscribe<&J::MissedFeedback>(this);
    UpgradableWeapon::OnRecoveryTimeOver.Subscribe<&J::RecoveryOver>(this);
    TimingWeapon::OnStrike.Subscribe<&J::TimingStrike>(this);
    TimingWeapon::OnSuccessfulStrikeFeedback.Subscribe<&J::TimingSuccessful>(this);
    TimingWeapon::OnMissedStrikeFeedback.Subscribe<&J::TimingMissed>(this);
  }
  void OnDisabled() override {
    using J = EarlierWeaponJournal;
    // This list must match the one in OnEnabled, handler for handler, as a new event needs a line
    // in both.
    UpgradableWeapon::OnStrike.Unsubscribe<&J::Strike>(this);
    UpgradableWeapon::OnStrikeFeedback.Unsubscribe<&J::StrikeFeedback>(this);
    UpgradableWeapon::OnEnemyStruck.Unsubscribe<&J::Struck>(this);
    UpgradableWeapon::OnSuccessfulStrike.Unsubscribe<&J::Successful>(this);
    UpgradableWeapon::OnSuccessfulStrikeFeedback.Unsubscribe<&J::SuccessfulFeedback>(this);
    UpgradableWeapon::OnMissedStrike.Unsubscribe<&J::Missed>(this);
    UpgradableWeapon::OnMissedStrikeFeedback.Unsubscribe<&J::MissedFeedback>(this);
    UpgradableWeapon::OnRecoveryTimeOver.Unsubscribe<&J::RecoveryOver>(this);
    TimingWeapon::OnStrike.Unsubscribe<&J::TimingStrike>(this);
    TimingWeapon::OnSuccessfulStrikeFeedback.Unsubscribe<&J::TimingSuccessful>(this);
    TimingWeapon::OnMissedStrikeFeedback.Unsubscribe<&J::TimingMissed>(this);
  }

private:
  void Strike() { entries.push_back("OnStrike"); }
  void StrikeFeedback() { entries.push_back("OnStrikeFeedback"); }
  void Struck(engine::SceneObject& object) { entries.push_back("OnEnemyStruck(" + object.GetName() + ")"); }
  void Successful() { entries.push_back("OnSuccessfulStrike"); }
  void SuccessfulFeedback() { entries.push_back("OnSuccessfulStrikeFeedback"); }
  void Missed() { entries.push_back("OnMissedStrike"); }
  void MissedFeedback() { entries.push_back("OnMissedStrikeFeedback"); }
  void RecoveryOver() { entries.push_back("OnRecoveryTimeOver"); }
  // Both weapon classes have an event named OnStrike; the prefix tells their entries apart.
  void TimingStrike() { entries.push_back("Timing.OnStrike"); }
  // The data pointer may be null, in which case the entry reads "none" instead of the weapon's
  // name.
  void TimingSuccessful(const SimpleTimingWeaponData* data) {
    entries.push_back(std::string("Timing.OnSuccessfulStrikeFeedback(") + (data ? data->m_name : "none") + ")");
  }
  void TimingMissed(const SimpleTimingWeaponData* data) {
    entries.push_back(std::string("Timing.OnMissedStrikeFeedback(") + (data ? data->m_name : "none") + ")");
  }
};

// The data and templates are declared before scene, so they are built first and destroyed last.
// Weapons and handlers hold plain pointers to them, which would otherwise dangle while the scene
// is torn down.
struct EarlierWeaponScene {
  WeaponUpgradeData range;
  WeaponUpgradeData recovery;
  SimpleTimingWeaponData timingData;
  WeaponModelData noModel;  // a model item without a model: the hand stays empty
  // The lambda uses scene, which is declared further down, so it must not run before the whole
  // struct has been built.
  engine::Template unitHitZone{"HitZone", [this](engine::SceneObject& root) {
                                 engine::Animator& animator = root.AddComponent<engine::Animator>();
                                 auto& handler = root.AddComponent<HitZoneFeedbackHandler>();
                                 engine::SceneObject& size = scene.CreateObject("HitboxSize", &root);
                                 // The zone test depends on this scale: it enters the result once
                                 // through the world transform and once as the local scale.
                                 size.GetTransform().SetLocalScale({2.0f, 1.5f, 1.0f});
                                 handler.m_feedbackAnimator = animator;
                                 handler.m_recoveryUpgradeData = &recovery;
                                 handler.m_hitboxSizeReference = size;
                               }};
  engine::Template unitHitbox{"Hitbox", [](engine::SceneObject& root) {
                                root.SetTag(GameTags::WEAPON_TAG);
                                // The box is 1 deep, so the depth of the timing weapon's zone
                                // comes from m_depthScale.
                                root.AddComponent<engine::BoxCollider>().SetSize({4.0f, 2.0f, 1.0f});
                              }};
  engine::Scene scene;
  engine::PhysicsWorld& physics = scene.AddSystem<engine::PhysicsWorld>();
  EarlierWeaponJournal& journal = scene.CreateObject("Journal").AddComponent<EarlierWeaponJournal>();
  engine::SceneObject& character = scene.CreateObject("Character");

  EarlierWeaponScene() {
    range.m_uniqueId = 100;
    range.m_upgradeStateList = {{0, 10.0f}};
    recovery.m_uniqueId = 101;
    // At 1/60 s a frame, this recovery takes 30 frames. The track has a single step, so there is
    // no later value to move on to.
    recovery.m_upgradeStateList = {{0, 0.5f}};
    timingData.m_name = "Pike";
    timingData.m_weaponDistance = 15.0f;
    timingData.m_depthScale = 3.0f;
    // The set-up of 0.2 s takes 12 frames, the count on which both timing tests rely.
    timingData.m_setUpTime = 0.2f;
    timingData.m_recoveryTime = 0.5f;
  }
  // The references are plain fields, so a test may replace one after this call as long as it does
  // so before Start.
  UpgradableWeapon& AddUpgradableWeapon() {
    UpgradableWeapon& weapon = character.AddComponent<UpgradableWeapon>();
    weapon.m_recoveryUpgradeData = &recovery;
    weapon.m_rangeUpgradeData = &range;
    weapon.m_weaponModelData = &noModel;
    weapon.m_unitaryHitbox = &unitHitZone;
    weapon.layerMask = engine::LayerMask::FromLayers({ENEMY_LAYER});
    return weapon;
  }
  TimingWeapon& AddTimingWeapon() {
    TimingWeapon& weapon = character.AddComponent<TimingWeapon>();
    weapon.m_simpleTimingWeaponData = &timingData;
    weapon.m_unitaryHitbox = &unitHitbox;
    weapon.layerMask = engine::LayerMask::FromLayers({ENEMY_LAYER});
    return weapon;
  }
  // The weapons' zones are centred on z = 15 in these tests, so an enemy placed at 15 is in the
  // middle of them.
  engine::SceneObject& AddEnemy(const std::string& name, float z) {
    engine::SceneObject& enemy = scene.CreateObject(name);
    enemy.SetTag(GameTags::ENEMY_TAG);
    enemy.SetLayer(ENEMY_LAYER);
    enemy.GetTransform().SetPosition({0.0f, 0.5f, z});
    enemy.AddComponent<engine::BoxCollider>();
    enemy.AddComponent<Enemy>();
    return enemy;
  }
  void Start() {
    scene.Load();
    // Events and checks that belong to the first frame happen here, and the clear below removes
    // their entries, so a later Take starts with the strike.
    scene.Frame();
    journal.entries.clear();
  }
  Entries Take() {
    Entries taken;
    // The swap leaves the journal empty, so each Take returns what was announced since the one
    // before.
    taken.swap(journal.entries);
    return taken;
  }
};

TEST(UpgradableWeaponTest, AFoundColliderMakesASuccessfulStrikeButTheEnemyDoesNotDie) {
  EarlierWeaponScene world;
  UpgradableWeapon& weapon = world.AddUpgradableWeapon();
  engine::SceneObject& enemy = world.AddEnemy("A", 15.0f);
  world.Start();
  // The request is raised directly, without a TimingPlayer in the scene. This weapon resolves it
  // within the call, so the entries can be read before another frame runs.
  TimingPlayer::OnStrike.Raise();
  EXPECT_EQ(world.Take(),
            (Entries{"OnStrike", "OnStrikeFeedback", "OnEnemyStruck(A)", "OnSuccessfulStrike", "OnSuccessfulStrikeFeedback"}));
  EXPECT_TRUE(enemy.ActiveSelf()) << "enemies die only by the live weapon";
  engine::Animator& marker = *weapon.Hitbox()->GetComponent<engine::Animator>();
  EXPECT_TRUE(marker.IsTriggerSet("Slash"));
  EXPECT_FALSE(weapon.CanStrike()) << "nothing died, so nothing re-armed it";
  world.scene.Frame();
  world.scene.Frame();
  // With its object inactive, the enemy is no longer found, and the second strike takes the missed
  // branch.
  enemy.SetActive(false);
  // Together with the two frames above this makes 32, just past the 30 of recovery, so the wait
  // ends once and the weapon can strike again.
  for (int frame = 0; frame < 30; ++frame) world.scene.Frame();
  EXPECT_EQ(world.Take(), Entries{"OnRecoveryTimeOver"});
  TimingPlayer::OnStrike.Raise();
  EXPECT_EQ(world.Take(), (Entries{"OnStrike", "OnStrikeFeedback", "OnMissedStrike", "OnMissedStrikeFeedback"}));
  EXPECT_TRUE(marker.IsTriggerSet("Recovery"));
  // No animator controller is set here, so no transition consumes triggers. The Slash of the first
  // strike is gone because it was cleared from code.
  EXPECT_FALSE(marker.IsTriggerSet("Slash"));
}

TEST(UpgradableWeaponTest, ItsZoneIsTheReferencesTransformAppliedToItsLocalScale) {
  EarlierWeaponScene world;
  UpgradableWeapon& weapon = world.AddUpgradableWeapon();
  world.Start();
  // World scale (2, 1.5, 10) applied to the local scale (2, 1.5, 1).
  EXPECT_EQ(weapon.OverlapBoxScale(), engine::Vector3(4.0f, 2.25f, 10.0f));
  // In the scale above, the reference's width and height count twice, 2 x 2 = 4 and 1.5 x 1.5 =
  // 2.25, while its depth of 1 leaves the range of 10 as it is.
  EXPECT_EQ(weapon.OverlapBoxPosition(), engine::Vector3(0.0f, 0.01f, 15.0f));
}

TEST(UpgradableWeaponTest, AHitZoneWithoutItsHandlerIsReported) {
  EarlierWeaponScene world;
  // This template adds no component, so its instance has no handler to offer, and the error names
  // it by the template's name.
  engine::Template bare{"BareZone", [](engine::SceneObject&) {}};
  UpgradableWeapon& weapon = world.AddUpgradableWeapon();
  weapon.m_unitaryHitbox = &bare;
  // The capture has to exist before Start, because the missing handler is reported during it.
  engine::LogCapture log;
  world.Start();
  EXPECT_EQ(log.Messages(engine::LogChannel::ERROR),
            std::vector<std::string>{"No hitzone feedback handler component attached to BareZone"});
}

TEST(TimingWeaponTest, AStrikeSetsUpOpensItsHitBoxThenRecovers) {
  EarlierWeaponScene world;
  TimingWeapon& weapon = world.AddTimingWeapon();
  world.AddEnemy("A", 15.0f);
  world.Start();
  // The collider reference can be empty, and the lines below dereference it, so the test must stop
  // here in that case.
  ASSERT_TRUE(weapon.HitboxCollider());
  EXPECT_EQ(weapon.HitboxCollider()->GetObject().GetTransform().Position(), engine::Vector3(0.0f, 0.01f, 15.0f));
  EXPECT_EQ(weapon.HitboxCollider()->GetObject().GetTransform().LocalScale().z, 3.0f);

  TimingPlayer::OnStrike.Raise();
  std::string open;
  std::vector<int> strikeFrames;
  int rearmedFrame = -1;
  // The limit of 60 frames ends the loop even if the weapon does not re-arm; rearmedFrame then
  // stays -1 and the last check fails.
  for (int frame = 1; frame <= 60 && rearmedFrame < 0; ++frame) {
    world.scene.Frame();
    // This also fixes when Timing.OnStrike is raised. Had it come with the request, the journal
    // would have held an entry on frame 1.
    if (!world.journal.entries.empty()) strikeFrames.push_back(frame);
    for (const std::string& entry : world.Take()) {
      if (entry == "Timing.OnStrike") continue;
      EXPECT_EQ(entry, "Timing.OnSuccessfulStrikeFeedback(Pike)");
    }
    open += weapon.HitboxCollider()->IsEnabled() ? '+' : '-';
    if (weapon.CanStrike()) {
      rearmedFrame = frame;
    } else {
      TimingPlayer::OnStrike.Raise();  // ignored while the weapon is busy
    }
  }
  // 0.2 s of set-up is 12 frames, 0.1 s open is 6, then 0.5 s of recovery is 30.
  EXPECT_EQ(strikeFrames, std::vector<int>{12});
  // The box opens on frame 12 and closes on frame 18, so frames 12 to 17 show as open. Recovery
  // then runs from 18 to 48, and both of those frames show it closed: 48 - 18 + 1 = 31 marks.
  EXPECT_EQ(open, std::string(11, '-') + std::string(6, '+') + std::string(31, '-'));
  EXPECT_EQ(rearmedFrame, 48);
}

TEST(TimingWeaponTest, NothingInItsBoxIsAMissedStrike) {
  EarlierWeaponScene world;
  world.AddTimingWeapon();
  world.Start();
  TimingPlayer::OnStrike.Raise();
  // Twelve frames reach the end of the set-up, the moment at which the box is checked and the
  // result announced.
  for (int frame = 0; frame < 12; ++frame) world.scene.Frame();
  EXPECT_EQ(world.Take(), (Entries{"Timing.OnStrike", "Timing.OnMissedStrikeFeedback(Pike)"}));
}

}  // namespace
}  // namespace game
