// One whole run on a small scene of real components: the flow, the save, the currency, the score
// table, the combo, the pools, touch input played from a script, the player and its weapon. Enemies
// walk in from the road; taps kill them perfect and ordinary while the combo and the multiplier climb;
// a tap on an empty zone breaks the combo; one enemy costs a health point, the next ends the run; the
// run's currency reaches the balance and the save file. The scene is made of the shared CombatParts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/SaveSystem.h"
#include "game/world/Pool.h"
#include "game/world/PoolManager.h"
#include "support/CombatParts.h"
#include "support/TempDir.h"
#include "support/NamedClips.h"

namespace game {
namespace {

using Entries = std::vector<std::string>;

std::string Whole(float value) { return std::to_string(static_cast<long long>(value)); }

// What the player would notice of the run, in order.
class RunJournal : public engine::Component {
public:
  Entries entries;
  SessionData payout;  // the figures of the last OnComputedCurrency

  Entries Take() {
    Entries taken;
    taken.swap(entries);
    return taken;
  }

protected:
  void OnEnabled() override {
    using J = RunJournal;
    UpgradableWeaponWithPerfect::OnPerfectStrike.Subscribe<&J::Perfect>(this);
    UpgradableWeaponWithPerfect::OnSuccessfulStrike.Subscribe<&J::Successful>(this);
    UpgradableWeaponWithPerfect::OnMissedStrike.Subscribe<&J::Missed>(this);
    ComboManager::OnComboChanged.Subscribe<&J::Combo>(this);
    ComboManager::OnComboBreak.Subscribe<&J::Break>(this);
    ScoreManager::OnMultiplierChanged.Subscribe<&J::Multiplier>(this);
    ScoreManager::OnScoreChanged.Subscribe<&J::Score>(this);
    TimingPlayer::OnBroadcastedPlayerCurrentHealth.Subscribe<&J::Health>(this);
    TimingPlayer::OnPlayerKilled.Subscribe<&J::Killed>(this);
    GameManager::OnGameOver.Subscribe<&J::GameOver>(this);
    CurrencyManager::OnCurrencyChanged.Subscribe<&J::Balance>(this);
    CurrencyManager::OnComputedCurrency.Subscribe<&J::Computed>(this);
  }
  void OnDisabled() override {
    using J = RunJournal;
    UpgradableWeaponWithPerfect::OnPerfectStrike.Unsubscribe<&J::Perfect>(this);
    UpgradableWeaponWithPerfect::OnSuccessfulStrike.Unsubscribe<&J::Successful>(this);
    UpgradableWeaponWithPerfect::OnMissedStrike.Unsubscribe<&J::Missed>(this);
    ComboManager::OnComboChanged.Unsubscribe<&J::Combo>(this);
    ComboManager::OnComboBreak.Unsubscribe<&J::Break>(this);
    ScoreManager::OnMultiplierChanged.Unsubscribe<&J::Multiplier>(this);
    ScoreManager::OnScoreChanged.Unsubscribe<&J::Score>(this);
    TimingPlayer::OnBroadcastedPlayerCurrentHealth.Unsubscribe<&J::Health>(this);
    TimingPlayer::OnPlayerKilled.Unsubscribe<&J::Killed>(this);
    GameManager::OnGameOver.Unsubscribe<&J::GameOver>(this);
    CurrencyManager::OnCurrencyChanged.Unsubscribe<&J::Balance>(this);
    CurrencyManager::OnComputedCurrency.Unsubscribe<&J::Computed>(this);
  }

private:
  void Perfect() { entries.push_back("perfect strike"); }
  void Successful() { entries.push_back("successful strike"); }
  void Missed() { entries.push_back("missed strike"); }
  void Combo(std::int32_t combo, float) { entries.push_back("combo " + std::to_string(combo)); }
  void Break() { entries.push_back("combo break"); }
  void Multiplier(const std::string& text, float) { entries.push_back("multiplier " + text); }
  void Score(const std::string&, float score) { entries.push_back("score " + Whole(score)); }
  void Health(std::int32_t health) { entries.push_back("health " + std::to_string(health)); }
  void Killed() { entries.push_back("player killed"); }
  void GameOver() { entries.push_back("game over"); }
  void Balance(std::int32_t balance) { entries.push_back("balance " + std::to_string(balance)); }
  void Computed(const SessionData& data) { payout = data; }
};

struct CombatRun {
  testing_support::TempDir dataDir;
  testing_support::CombatParts parts;

  engine::Scene scene;
  engine::ScriptedInputSource* script = nullptr;
  RunJournal* journal = nullptr;
  GameManager* flow = nullptr;
  CurrencyManager* currency = nullptr;
  TimingPlayer* player = nullptr;

  CombatRun() {
    using testing_support::CombatParts;
    using testing_support::NamedClip;
    engine::AppInfo::SetPersistentDataPath(dataDir.Path());
    engine::Preferences::Device().SetString(GameTags::HAS_PLAYED_TUTO, "1");
    auto source = std::make_unique<engine::ScriptedInputSource>();
    script = source.get();
    scene.AddSystem<engine::Input>(std::move(source));
    scene.AddSystem<engine::PhysicsWorld>();

    journal = &scene.CreateObject("Journal").AddComponent<RunJournal>();
    flow = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    for (auto* canvas : {&flow->m_mainMenuCanvas, &flow->m_inGameCanvas, &flow->m_gameOverCanvas}) {
      *canvas = scene.CreateObject("Canvas");
    }
    currency = &parts.AddCurrency(scene);
    parts.AddGameState(scene, true);
    CombatParts::AddScore(scene, {{"x1", 2, 1.0f, NamedClip("x1-sfx")}, {"x2", 4, 2.0f, NamedClip("x2-sfx")},
                                  {"x3", 100, 3.0f, NamedClip("x3-sfx")}});
    CombatParts::AddCombo(scene);

    engine::SceneObject& pools = CombatParts::AddPoolRegistry(scene, {0.0f, 0.0f, -150.0f});
    CombatParts::AddPool(scene, pools, parts.walkingEnemy, 4, false);
    CombatParts::AddPool(scene, pools, parts.hitFx, 4, false);
    CombatParts::AddPool(scene, pools, parts.brokenPlayer, 1, false);
    CombatParts::AddControls(scene);
    player = &parts.AddCharacter(scene).player;
  }

  // A new enemy at the end of the road, walking towards the player.
  engine::Ref<engine::SceneObject> Spawn() {
    PoolManager::instance->SpawnPooledObject(&parts.walkingEnemy, {0.0f, 0.5f, 40.0f}, engine::Quaternion::Identity());
    for (engine::SceneObject* pool : scene.Find("Pools")->Children()) {
      for (const auto& instance : pool->GetComponent<Pool>()->PooledObjects()) {
        if (instance->ActiveSelf() && instance->GetTransform().Position().z == 40.0f) return instance;
      }
    }
    return {};
  }
  // Frames until the enemy has walked to z (or left the road); false if it never gets there.
  bool WalkUntil(const engine::Ref<engine::SceneObject>& walker, float z) {
    for (int frame = 0; frame < 600; ++frame) {
      if (!walker->ActiveSelf() || walker->GetTransform().Position().z <= z) return walker->ActiveSelf();
      scene.Frame();
    }
    return false;
  }
  // A finger touches on the next frame and lifts on the one after: the tap comes then.
  void Tap() {
    script->Tap({540.0f, 960.0f});
    scene.Frame();
    scene.Frame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }

};

TEST(CombatRunTest, ARunFromFirstKillToPayout) {
  CombatRun run;
  run.scene.Load();
  run.scene.Frame();
  EXPECT_EQ(run.journal->Take(), (Entries{"balance 0", "health 2"}));
  run.flow->StartGame();
  EXPECT_EQ(run.journal->Take(), Entries{"health 2"});

  // Taps two frames ahead of where the enemy should be struck: it walks 1/6 unit a frame.
  const struct {
    float tapAtZ;
    Entries heard;
  } kills[] = {
      {15.6f, {"combo 1", "multiplier x1", "score 10", "perfect strike"}},
      {12.3f, {"combo 2", "multiplier x2", "score 20", "successful strike"}},
      {15.6f, {"combo 3", "score 40", "perfect strike"}},
      {12.3f, {"combo 4", "multiplier x3", "score 55", "successful strike"}},
  };
  for (const auto& kill : kills) {
    SCOPED_TRACE(kill.heard[0]);
    const engine::Ref<engine::SceneObject> walker = run.Spawn();
    ASSERT_TRUE(walker);
    ASSERT_TRUE(run.WalkUntil(walker, kill.tapAtZ));
    run.Tap();
    EXPECT_FALSE(walker->ActiveSelf()) << "killed";
    EXPECT_EQ(run.journal->Take(), kill.heard);
  }

  run.Tap();  // nothing in the zone
  EXPECT_EQ(run.journal->Take(), (Entries{"missed strike", "combo break", "combo 0", "multiplier x1", "score 55"}));

  const engine::Ref<engine::SceneObject> first = run.Spawn();
  EXPECT_FALSE(run.WalkUntil(first, -30.0f)) << "it walks through the player and leaves the road";
  EXPECT_EQ(run.journal->Take(), Entries{"health 1"}) << "a hit costs one point; the combo was already 0";

  const engine::Ref<engine::SceneObject> second = run.Spawn();
  run.WalkUntil(second, -30.0f);
  const Entries end = run.journal->Take();
  const std::int32_t paid = run.journal->payout.ComputedCurrency();
  EXPECT_EQ(end, (Entries{"health 0", "player killed", "game over", "balance " + std::to_string(paid), "score 0"}));
  EXPECT_EQ(run.flow->CurrentGameplayState(), GameManager::GameplayState::GAMEOVER);

  const float duration = run.journal->payout.GameSessionDuration();
  EXPECT_GT(duration, 10.0f);
  EXPECT_EQ(run.journal->payout.CurrentScore(), 55.0f);
  EXPECT_EQ(paid, 55 + static_cast<std::int32_t>(duration * duration * 0.5f)) << "the score plus half the squared run length";
  EXPECT_EQ(run.currency->CurrentHardCurrencyAmount(), paid);

  const GameState saved = SaveSystem::Load(true);
  EXPECT_EQ(saved.m_hardCurrency, paid);
  EXPECT_EQ(saved.m_bestScore, 55.0f);
}

}  // namespace
}  // namespace game
