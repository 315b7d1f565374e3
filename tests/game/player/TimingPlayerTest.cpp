#include "game/player/TimingPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/device/AppInfo.h"
#include "engine/scene/SceneSystem.h"
#include "game/core/GameManager.h"
#include "game/progression/FlashingOption.h"
#include "game/progression/OptionsManager.h"
#include "support/FlashCount.h"
#include "support/NamedClips.h"
#include "tests/game/player/CombatScene.h"

namespace game::testing {
namespace {

using Entries = std::vector<std::string>;

// Notes at every render whether the player sees the model ('S') or not ('h') and whether the
// player's collider is on ('+') or off ('-').
class RenderProbe : public engine::SceneSystem {
public:
  RenderProbe(const engine::SceneObject& model, const engine::Collider& collider) : m_model(model), m_collider(collider) {}
  std::string model;
  std::string collider;

  void Render(engine::Scene& /*scene*/) override {
    model += m_model.ActiveSelf() ? 'S' : 'h';
    collider += m_collider.IsEnabled() ? '+' : '-';
  }
  void Clear() {
    model.clear();
    collider.clear();
  }

private:
  const engine::SceneObject& m_model;
  const engine::Collider& m_collider;
};

// Blocks of ten renders, hidden first, `blocks` of them.
std::string Blinks(int blocks) {
  std::string pattern;
  for (int block = 0; block < blocks; ++block) pattern += std::string(10, block % 2 == 0 ? 'h' : 'S');
  return pattern;
}

struct PlayerWorld {
  CombatScene world;
  RenderProbe& probe = world.scene.AddSystem<RenderProbe>(world.model, world.playerCollider);
  engine::SceneObject& enemy = world.AddEnemy("Runner", 40.0f);

  // Puts the enemy onto the player; the contact comes at the next physics step.
  void Reach() { enemy.GetTransform().SetPosition({0.0f, 0.5f, 0.0f}); }
  // Takes it away again, so that it does not touch the player once the invincibility is over.
  void Leave() { enemy.GetTransform().SetPosition({0.0f, 0.5f, 40.0f}); }
  // Frames until the contact has happened (the probe then starts with the frame of the hit).
  void ReachAndHit(float step = engine::Time::FIXED_FRAME_STEP) {
    Reach();
    const int health = world.player.CurrentHealthPoint();
    while (world.player.CurrentHealthPoint() == health) {
      probe.Clear();
      world.scene.Frame(step);
    }
  }
};

struct PlayerTest : ::testing::Test, PlayerWorld {};

TEST_F(PlayerTest, HealthIsTheBasePlusTheSavedUpgradeAtEveryGameStart) {
  const struct {
    int amount;
    int health;
  } cases[] = {{0, 2}, {1, 3}, {3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    CombatScene scene;
    scene.Load();
    if (c.amount > 0) scene.stateManager.IncreaseLifeUpgrade(HEALTH_UPGRADE_ID, c.amount);
    scene.scene.Frame();
    EXPECT_EQ(scene.player.MaxHealthPoint(), c.health);
    EXPECT_EQ(scene.player.CurrentHealthPoint(), c.health);
    const Entries entries = scene.journal.Take();
    EXPECT_NE(std::find(entries.begin(), entries.end(), "OnBroadcastedPlayerCurrentHealth(" + std::to_string(c.health) + ")"),
              entries.end());
    EXPECT_FALSE(scene.player.IsControlEnabled());
  }
}

TEST_F(PlayerTest, ANewHealthUpgradeCountsFromTheNextGameStart) {
  world.Start();
  world.stateManager.IncreaseLifeUpgrade(HEALTH_UPGRADE_ID, 1);
  EXPECT_EQ(world.player.MaxHealthPoint(), 3);
  EXPECT_EQ(world.player.CurrentHealthPoint(), 2);
  world.player.IncreaseMaxHealthAmount(HEALTH_UPGRADE_ID);
  world.player.IncreaseMaxHealthAmount(HEALTH_UPGRADE_ID);
  EXPECT_EQ(world.player.MaxHealthPoint(), 3) << "re-read from the same stored amount";
  world.stateManager.IncreaseLifeUpgrade(HEALTH_UPGRADE_ID + 1, 4);
  EXPECT_EQ(world.player.MaxHealthPoint(), 3) << "another upgrade's notice";
  world.journal.Take();
  GameManager::OnGameStart.Raise();
  EXPECT_EQ(world.player.CurrentHealthPoint(), 3);
  EXPECT_EQ(world.journal.Take(), Entries{"OnBroadcastedPlayerCurrentHealth(3)"});
}

TEST_F(PlayerTest, AHitWithHealthLeftBlinksTheModelEveryTenFramesWhileUntouchable) {
  world.Start();
  ReachAndHit();
  Leave();
  EXPECT_EQ(world.journal.Take(), (Entries{"OnBroadcastedPlayerCurrentHealth(1)", "OnPlayerHit", "OnRecoveryTimeOver"}));
  world.Frames(119);  // 120 renders of 1/60 s since the hit: two seconds
  EXPECT_EQ(probe.model, Blinks(12));
  EXPECT_EQ(probe.collider, std::string(120, '-')) << "no enemy can hit the player meanwhile";
  world.Frames(30);
  // 120 frames of 1/60 s sum to 1.99999881 s as 32-bit floats, below the 2 s: the test after the 13th
  // blink, at 130 frames (2.16666532 s), is the first to end it.
  EXPECT_EQ(probe.model, Blinks(13) + std::string(20, 'S')) << "shown again for good";
  EXPECT_EQ(probe.collider, std::string(130, '-') + std::string(20, '+'));
}

// The player's "Reduce flashing": the blink changes the model three times a second at most, at any
// frame rate, and the invincibility still ends with the model shown; without it the blink is as
// authored, a change every ten frames however many frames a second that makes.
TEST(PlayerBlinkTest, WithReducedFlashingTheModelChangesThreeTimesASecondAtMostAtAnyFrameRate) {
  const struct {
    const char* name;
    float step;
    bool reduced;
    int most;  // changes within one second
  } cases[] = {
      {"60 frames a second", 1.0f / 60.0f, false, 6},
      {"144 frames a second", 1.0f / 144.0f, false, 15},
      {"60 frames a second, reduced", 1.0f / 60.0f, true, 3},
      {"144 frames a second, reduced", 1.0f / 144.0f, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The world stores its save and the option in a folder of its own, given up with the case.
    struct FolderGivenUp {
      ~FolderGivenUp() { engine::AppInfo::ResetPersistentDataPath(); }
    } folder;
    PlayerWorld blink;
    game::OptionsManager::SaveBooleanOption(game::FlashingOption::PLAYER_PREF_REDUCE_FLASHING_OPTION, c.reduced);
    blink.world.Start();
    blink.ReachAndHit(c.step);
    blink.Leave();
    const int frames = static_cast<int>(3.0f / c.step);
    for (int frame = 1; frame < frames; ++frame) blink.world.scene.Frame(c.step);
    std::vector<char> seen{'S'};  // shown until the hit
    seen.insert(seen.end(), blink.probe.model.begin(), blink.probe.model.end());
    EXPECT_EQ(testing_support::MostChangesInASecond(seen, c.step), c.most);
    EXPECT_EQ(seen.back(), 'S') << "shown again at the end";
    const std::size_t untouchable = blink.probe.collider.find('+');
    ASSERT_NE(untouchable, std::string::npos) << "the invincibility ends";
    EXPECT_GE(static_cast<float>(untouchable) * c.step, 2.0f - c.step) << "and lasts its two seconds";
    EXPECT_LT(static_cast<float>(untouchable) * c.step, 2.5f) << "plus at most the wait for a last change";
  }
}

TEST_F(PlayerTest, AtTenFramesPerSecondTwoSecondsAreTwoBlinks) {
  world.Start();
  ReachAndHit(0.1f);
  Leave();
  for (int frame = 0; frame < 29; ++frame) world.scene.Frame(0.1f);
  EXPECT_EQ(probe.model, Blinks(2) + std::string(10, 'S'));
  EXPECT_EQ(probe.collider, std::string(20, '-') + std::string(10, '+'));
}

TEST_F(PlayerTest, WhileTimeIsFrozenTheModelKeepsBlinkingAndTheInvincibilityWaits) {
  world.Start();
  ReachAndHit();
  Leave();
  world.scene.GetTime().SetTimeScale(0.0f);
  world.Frames(299);
  EXPECT_EQ(probe.model, Blinks(30));
  EXPECT_EQ(probe.collider, std::string(300, '-'));
  world.scene.GetTime().SetTimeScale(1.0f);
  probe.Clear();
  world.Frames(140);
  EXPECT_EQ(probe.collider.substr(130), std::string(10, '+')) << "the timer runs again with time";
  EXPECT_EQ(probe.model.substr(130), std::string(10, 'S'));
}

TEST_F(PlayerTest, TheLastHealthPointEndsTheRunAndLeavesTheBrokenApartCopy) {
  world.character.GetTransform().SetPositionAndRotation({0.0f, 0.0f, 0.0f}, engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
  world.Start();
  ReachAndHit();  // the enemy stays on the player: it touches again once the invincibility is over
  world.journal.Take();
  for (int frame = 0; frame < 200 && world.player.CurrentHealthPoint() > 0; ++frame) world.Frames(1);
  EXPECT_EQ(world.journal.Take(), (Entries{"OnBroadcastedPlayerCurrentHealth(0)", "OnPlayerKilled"}));
  EXPECT_FALSE(world.model.ActiveSelf());
  const engine::SceneObject& copy = *world.brokenPlayerPool.PooledObjects()[0];
  EXPECT_TRUE(copy.ActiveSelf());
  EXPECT_EQ(copy.GetTransform().Position(), world.character.GetTransform().Position());
  EXPECT_NEAR(copy.GetTransform().Rotation().y, world.character.GetTransform().Rotation().y, 1e-6f);
}

TEST_F(PlayerTest, GameOverHidesThePlayerAndTheTitleScreenShowsItWithControlsOff) {
  world.Start();
  GameManager::OnGameStart.Raise();
  ASSERT_TRUE(world.player.IsControlEnabled());
  GameManager::OnGameOver.Raise();
  EXPECT_FALSE(world.model.ActiveSelf());
  EXPECT_FALSE(world.playerCollider.IsEnabled());
  EXPECT_FALSE(world.player.IsControlEnabled());
  GameManager::OnTitleScreen.Raise();
  EXPECT_TRUE(world.model.ActiveSelf());
  EXPECT_TRUE(world.playerCollider.IsEnabled());
  EXPECT_FALSE(world.player.IsControlEnabled());
}

TEST_F(PlayerTest, TheFootstepsPlayFromTheTitleScreenThroughTheRunAndStopAtGameOver) {
  engine::AudioSystem& audio = engine::AudioSystem::Install(world.scene);
  auto& footsteps = world.character.AddComponent<engine::AudioSource>();
  footsteps.SetClip(testing_support::NamedClip("steps"));
  footsteps.SetLoop(true);
  world.player.m_footstepsSource = footsteps;
  world.Start();
  world.player.EnablePlayer();  // what the title screen does (its event would also send the enemy home)
  EXPECT_TRUE(footsteps.IsPlaying());
  ReachAndHit();
  EXPECT_TRUE(footsteps.IsPlaying()) << "a hit and its blinking leave the steps alone";
  GameManager::OnGameOver.Raise();
  EXPECT_FALSE(footsteps.IsPlaying());
  std::vector<engine::NullAudioBackend::Action> actions;
  for (const auto& entry : audio.SoundLog()->Entries(footsteps.SourceId())) actions.push_back(entry.action);
  using A = engine::NullAudioBackend::Action;
  EXPECT_EQ(actions, (std::vector<A>{A::PLAY, A::STOP})) << "started once, stopped once";
}

TEST_F(PlayerTest, ATapStrikesOnlyAfterTheTutorialAndWithControlsOn) {
  enum class Flow { TITLE_SCREEN, IN_GAME, GAME_OVER };
  const struct {
    bool tutorialPlayed;
    Flow flow;
    bool strikes;
  } cases[] = {
      {true, Flow::IN_GAME, true},       {true, Flow::TITLE_SCREEN, false}, {true, Flow::GAME_OVER, false},
      {false, Flow::IN_GAME, false},     {false, Flow::TITLE_SCREEN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tutorialPlayed) + " " + std::to_string(static_cast<int>(c.flow)));
    CombatScene scene;
    scene.tutorialPlayed = c.tutorialPlayed;
    scene.Start();
    if (c.flow != Flow::TITLE_SCREEN) GameManager::OnGameStart.Raise();
    if (c.flow == Flow::GAME_OVER) GameManager::OnGameOver.Raise();
    scene.journal.Take();
    CombatScene::Tap();
    const Entries entries = scene.journal.Take();
    EXPECT_EQ(!entries.empty() && entries[0] == "OnStrike", c.strikes);
  }
}

TEST_F(PlayerTest, OnlyEnemiesCostHealth) {
  for (const char* tag : {GameTags::PLAYER_TAG, GameTags::WEAPON_TAG, "Untagged"}) {
    SCOPED_TRACE(tag);
    CombatScene scene;
    engine::SceneObject& visitor = scene.AddEnemy("Visitor", 40.0f);
    visitor.SetTag(tag);
    scene.Start();
    visitor.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    scene.Frames(3);
    EXPECT_EQ(scene.player.CurrentHealthPoint(), 2);
    EXPECT_TRUE(scene.journal.entries.empty());
    EXPECT_TRUE(scene.playerCollider.IsEnabled());
  }
}

}  // namespace
}  // namespace game::testing
