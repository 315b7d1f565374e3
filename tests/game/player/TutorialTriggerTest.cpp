/*
 * Checks the tutorial zone that stops time when an enemy enters it and lets the next tap close the
 * tutorial. A test builds the scene, starts it, moves the visitor into the zone and raises taps,
 * while a witness notes the events in the order they come. Whether the tutorial was played is kept
 * in the device preferences, so each scene points the storage at a temporary folder of its own
 * before the trigger is made.
 */
#include "game/ui/hud/TutorialTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/player/Controller.h"
#include "game/player/TimingPlayer.h"
#include "support/TempDir.h"

namespace game {
namespace {

// Notes the tutorial's two events and the player's strikes.
class TutorialWitness : public engine::Component {
public:
  std::vector<std::string> entries;

protected:
  // The events are static and outlive the scene, so each subscription here has its counterpart in
  // OnDisabled; one left behind would call a witness that is gone.
  void OnEnabled() override {
    TutorialTrigger::OnTutoDisplayed.Subscribe<&TutorialWitness::Displayed>(this);
    TutorialTrigger::OnTutoFinished.Subscribe<&TutorialWitness::Finished>(this);
    TimingPlayer::OnStrike.Subscribe<&TutorialWitness::Strike>(this);
  }
  void OnDisabled() override {
    TutorialTrigger::OnTutoDisplayed.Unsubscribe<&TutorialWitness::Displayed>(this);
    TutorialTrigger::OnTutoFinished.Unsubscribe<&TutorialWitness::Finished>(this);
    TimingPlayer::OnStrike.Unsubscribe<&TutorialWitness::Strike>(this);
  }

private:
  void Displayed() { entries.push_back("OnTutoDisplayed"); }
  void Finished() { entries.push_back("OnTutoFinished"); }
  void Strike() { entries.push_back("OnStrike"); }
};

struct TutorialScene {
  // The flag decides whether the player or the trigger is added first, and with it which of them
  // hears a tap first.
  explicit TutorialScene(bool playerBeforeTrigger = true) {
    engine::AppInfo::SetPersistentDataPath(dataDir.Path());
    if (playerBeforeTrigger) AddPlayer();
    trigger = &scene.CreateObject("TutorialZone");
    trigger->GetTransform().SetPosition({0.0f, 0.5f, 10.0f});
    engine::BoxCollider& volume = trigger->AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({6.0f, 2.0f, 1.0f});
    trigger->AddComponent<TutorialTrigger>();
    if (!playerBeforeTrigger) AddPlayer();
    visitor.SetLayer(8);
    visitor.GetTransform().SetPosition({0.0f, 0.5f, 40.0f});
    visitor.SetTag(GameTags::ENEMY_TAG);
    visitor.AddComponent<engine::BoxCollider>();
  }
  void AddPlayer() { scene.CreateObject("Character").AddComponent<TimingPlayer>(); }
  // The game start is raised after the first frame, when the player is up and can hear it; without
  // it the controls stay off and no tap could strike.
  void Start() {
    scene.Load();
    scene.Frame();
    GameManager::OnGameStart.Raise();  // controls on
  }
  // Moves the visitor from z 40 to the centre of the zone at z 10; the frame then runs the physics
  // that notices the contact.
  void Enter() {
    visitor.GetTransform().SetPosition({0.0f, 0.5f, 10.0f});
    scene.Frame();
  }
  static void Tap() { Controller::OnTap.Raise(engine::Vector3{}); }
  float TimeScale() { return scene.GetTime().TimeScale(); }

  // Declared before the scene, so the folder is removed after the scene has been torn down.
  testing_support::TempDir dataDir;
  engine::Scene scene;
  engine::PhysicsWorld& physics = scene.AddSystem<engine::PhysicsWorld>();
  TutorialWitness& witness = scene.CreateObject("Witness").AddComponent<TutorialWitness>();
  // Set in the constructor body. The object destroys itself once the tutorial is over, so a test
  // that looks at it afterwards takes a Ref while it still exists.
  engine::SceneObject* trigger = nullptr;
  engine::SceneObject& visitor = scene.CreateObject("Visitor");
};

TEST(TutorialTriggerTest, TheFirstEnemyFreezesTimeAndTheNextTapEndsTheTutorial) {
  TutorialScene world;
  world.Start();
  TutorialScene::Tap();
  EXPECT_TRUE(world.witness.entries.empty()) << "a tap before the freeze does nothing, and cannot strike yet";
  EXPECT_FALSE(TutorialTrigger::HasPlayedTuto());

  world.Enter();
  EXPECT_EQ(world.TimeScale(), 0.0f);
  EXPECT_EQ(world.witness.entries, std::vector<std::string>{"OnTutoDisplayed"});
  const double frozenAt = world.scene.GetTime().GameTime();
  world.scene.Frame();
  EXPECT_EQ(world.scene.GetTime().GameTime(), frozenAt) << "game time stands still";

  world.witness.entries.clear();
  TutorialScene::Tap();
  EXPECT_EQ(world.witness.entries, std::vector<std::string>{"OnTutoFinished"});
  EXPECT_EQ(world.TimeScale(), 1.0f);
  EXPECT_TRUE(TutorialTrigger::HasPlayedTuto());
  EXPECT_EQ(engine::Preferences::Device().GetString(GameTags::HAS_PLAYED_TUTO), "1");
  engine::Ref<engine::SceneObject> trigger = *world.trigger;
  world.scene.Frame();
  EXPECT_FALSE(trigger) << "destroyed at the end of the frame";

  world.witness.entries.clear();
  TutorialScene::Tap();
  EXPECT_EQ(world.witness.entries, std::vector<std::string>{"OnStrike"}) << "from now on taps strike";
}

TEST(TutorialTriggerTest, OnlyAnEnemyFreezesTime) {
  TutorialScene world;
  world.visitor.SetTag(GameTags::ENEMY_MEMBER_PART);
  world.Start();
  world.Enter();
  EXPECT_EQ(world.TimeScale(), 1.0f);
  EXPECT_TRUE(world.witness.entries.empty());
}

TEST(TutorialTriggerTest, WhereTheTutorialWasPlayedTheTriggerRemovesItself) {
  // Only the key's presence counts, whatever it holds.
  for (const std::string& stored : {std::string("1"), std::string("0"), std::string()}) {
    SCOPED_TRACE(stored);
    TutorialScene world;
    // Stored after the world is built, since its constructor chooses the folder, and before
    // Start(), during which the trigger looks for the key.
    engine::Preferences::Device().SetString(GameTags::HAS_PLAYED_TUTO, stored);
    engine::Ref<engine::SceneObject> trigger = *world.trigger;
    world.Start();
    EXPECT_FALSE(trigger);
    world.Enter();
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_TRUE(world.witness.entries.empty());
  }
}

TEST(TutorialTriggerTest, TheClosingTapStrikesOnlyWhenThePlayerHearsItAfterTheTrigger) {
  const struct {
    bool playerBeforeTrigger;
    // With the player first, the tap reaches it while the tutorial still counts as unplayed, and
    // it ignores it. With the trigger first, the tutorial is already finished when the same tap
    // reaches the player, so it strikes too.
    std::vector<std::string> entries;
  } cases[] = {{true, {"OnTutoFinished"}}, {false, {"OnTutoFinished", "OnStrike"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playerBeforeTrigger);
    TutorialScene world(c.playerBeforeTrigger);
    world.Start();
    world.Enter();
    world.witness.entries.clear();
    TutorialScene::Tap();
    EXPECT_EQ(world.witness.entries, c.entries);
  }
}

}  // namespace
}  // namespace game
