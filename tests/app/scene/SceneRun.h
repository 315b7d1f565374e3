#pragma once
// A headless run of the real authored scene, built from the shipped data with its preferences and
// save in a folder of the test's own, plus a journal that hears what a player would notice, and a
// small tapping helper that taps when an enemy stands in the perfect zone, read through the handles
// as the autoplay bot reads it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/content/Content.h"
#include "app/content/ContentLoader.h"
#include "app/scene/MainScene.h"
#include "app/components/SceneHandles.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/economy/ScoreManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "game/world/Enemy.h"
#include "game/world/EnemyMemberPart.h"
#include "game/world/Pool.h"
#include "support/TempDir.h"

namespace testing_support {

class RunJournal : public engine::Component {
public:
  int perfectKills = 0;
  int plainKills = 0;
  int strikes = 0;  // TimingPlayer.OnStrike: taps that reached the weapon
  int misses = 0;
  int hitsTaken = 0;
  int deaths = 0;
  int gameOvers = 0;
  int tutorialsDisplayed = 0;
  int tutorialsFinished = 0;
  int limbLandings = 0;  // first impacts of broken-apart limbs, light or heavy
  std::vector<std::uint64_t> landingFrames;  // the frame of each, in order
  std::vector<std::string> multipliers;  // labels announced, in order
  engine::Vector3 lastKillAt;  // where the last enemy killed stood

  int Kills() const { return perfectKills + plainKills; }

protected:
  void OnEnabled() override {
    using J = RunJournal;
    Listen<&J::Killed>(game::Enemy::OnKilledWithPerfect);
    Listen<&J::Strike>(game::TimingPlayer::OnStrike);
    Listen<&J::Missed>(game::UpgradableWeaponWithPerfect::OnMissedStrike);
    Listen<&J::Hit>(game::TimingPlayer::OnPlayerHit);
    Listen<&J::Died>(game::TimingPlayer::OnPlayerKilled);
    Listen<&J::GameOver>(game::GameManager::OnGameOver);
    Listen<&J::TutorialDisplayed>(game::TutorialTrigger::OnTutoDisplayed);
    Listen<&J::TutorialFinished>(game::TutorialTrigger::OnTutoFinished);
    Listen<&J::Multiplier>(game::ScoreManager::OnMultiplierChanged);
    Listen<&J::Landed>(game::EnemyMemberPart::OnLightEnemyMemberPartHit);
    Listen<&J::Landed>(game::EnemyMemberPart::OnHeavyEnemyMemberPartHit);
  }

private:
  void Killed(engine::SceneObject& enemy, bool perfect) {
    ++(perfect ? perfectKills : plainKills);
    lastKillAt = enemy.GetTransform().Position();
  }
  void Strike() { ++strikes; }
  void Missed() { ++misses; }
  void Hit() { ++hitsTaken; }
  void Died() { ++deaths; }
  void GameOver() { ++gameOvers; }
  void TutorialDisplayed() { ++tutorialsDisplayed; }
  void TutorialFinished() { ++tutorialsFinished; }
  void Multiplier(const std::string& label, float) { multipliers.push_back(label); }
  void Landed(engine::Vector3 /*where*/) {
    ++limbLandings;
    landingFrames.push_back(GetScene().GetTime().FrameCount());
  }
};

// The z extent of a box: [low, high].
struct Span {
  float low = 0.0f;
  float high = 0.0f;
  bool Overlaps(const Span& other) const { return low <= other.high && other.low <= high; }
};

class SceneRun {
public:
  static inline const engine::Vector2 TAP_POSITION{540.0f, 960.0f};

  // tutorialPlayed: the device preference "HasPlayedTuto" exists before the scene loads; debug: the
  // scene has the debug panel.
  // contentDir: the folder of the data files (the shipped ones by default).
  explicit SceneRun(bool tutorialPlayed, std::uint32_t seed = 7, bool debug = false,
                    const std::filesystem::path& contentDir = BLADEWOOD_CONTENT_DIR)
      : scene("Main", seed) {
    if (tutorialPlayed) {
      engine::Preferences::Device().SetString(game::GameTags::HAS_PLAYED_TUTO, "1");
    } else {
      engine::Preferences::Device().DeleteKey(game::GameTags::HAS_PLAYED_TUTO);
    }
    content = std::make_unique<app::Content>(app::ContentLoader::Load(contentDir));
    handles = app::MainScene::Build(scene, *content, std::make_unique<engine::ScriptedInputSource>(), {debug});
    journal = &scene.CreateObject("Journal").AddComponent<RunJournal>();
  }
  // Loads the scene and plays its first frame: the title screen, the loaded save, the filled pools.
  void Start() { scene.Frame(); }
  void StartRun() { handles.gameManager->StartGame(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
  template <class Until>
  bool FramesUntil(int maxFrames, Until until) {
    for (int i = 0; i < maxFrames; ++i) {
      if (until()) return true;
      scene.Frame();
    }
    return until();
  }
  void Tap() { handles.scriptedInput->Tap(TAP_POSITION); }

  std::vector<engine::SceneObject*> EnemiesOnTheRoad() const {
    std::vector<engine::SceneObject*> enemies;
    for (const auto& pool : handles.enemyPools) {
      for (const auto& instance : pool->PooledObjects()) {
        if (instance && instance->ActiveInHierarchy()) enemies.push_back(instance.Get());
      }
    }
    return enemies;
  }
  static Span EnemySpan(const engine::SceneObject& enemy) {
    const auto* box = enemy.GetComponent<engine::BoxCollider>();
    const float centre = enemy.GetTransform().Position().z + box->Center().z;
    return {centre - box->Size().z * 0.5f, centre + box->Size().z * 0.5f};
  }
  Span PerfectZone() const {
    const float centre = handles.weapon->PerfectOverlapBoxPosition().z;
    const float depth = handles.weapon->PerfectOverlapBoxScale().z;
    return {centre - depth * 0.5f, centre + depth * 0.5f};
  }
  // An enemy whose box, `lead` units further down the road, still lies in the perfect zone.
  bool EnemyInPerfectZone(float lead) const {
    const Span zone = PerfectZone();
    for (engine::SceneObject* enemy : EnemiesOnTheRoad()) {
      const Span span = EnemySpan(*enemy);
      if (span.Overlaps(zone) && Span{span.low - lead, span.high - lead}.Overlaps(zone)) return true;
    }
    return false;
  }
  // Plays `frames` frames tapping as a quick player would: a tap when an enemy will still be in the
  // perfect zone once the tap lands (the frame after the next), then a wait until it has landed.
  void PlayTapping(int frames) {
    constexpr float LEAD = 0.6f;  // world units an enemy walks before the tap reaches the weapon, and then some
    int nextTap = 0;
    for (int frame = 0; frame < frames; ++frame) {
      if (frame >= nextTap && EnemyInPerfectZone(LEAD)) {
        Tap();
        nextTap = frame + 3;  // the touch begins, ends (the tap), then the zone is looked at again
      }
      scene.Frame();
    }
  }

  // First: the preferences and the save go to a folder of the test's own until the scene is gone.
  struct DataFolder {
    DataFolder() { engine::AppInfo::SetPersistentDataPath(dir.Path()); }
    ~DataFolder() { engine::AppInfo::ResetPersistentDataPath(); }
    TempDir dir;
  } dataFolder;
  std::unique_ptr<app::Content> content;
  engine::Scene scene;
  app::SceneHandles handles;
  RunJournal* journal = nullptr;
};

}  // namespace testing_support
