/*
 * Supplies the fixture that the zoning tests run on, and the recorder they read results from.
 * Construction fills in the looks, lets the test adjust the manager, then loads the scene and runs
 * one frame, so a test begins with the start-up work done. From there it raises flow events,
 * advances frames and inspects the journal or the live materials.
 */
#pragma once
// A small scene for the zoning tests: a ZoningManager with seven live materials and a day and a night
// look (one main colour and one number each), and a journal of every zoning event with the frame it
// came on. The flow's events are raised directly, as the game manager would.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "game/ambience/ZoningManager.h"
#include "game/core/GameManager.h"

namespace ambience_testing {

inline constexpr engine::Color DAY_FOG{0.8f, 0.85f, 0.9f, 1.0f};
inline constexpr engine::Color NIGHT_FOG{0.1f, 0.1f, 0.25f, 1.0f};
inline constexpr engine::Color DAY_COLOR{1.0f, 0.9f, 0.7f, 1.0f};
inline constexpr engine::Color NIGHT_COLOR{0.1f, 0.15f, 0.4f, 1.0f};

// Subscribes for exactly its own lifetime. The events are static and outlive a test, so a handler
// left behind would be called on a destroyed journal.
struct ZoningJournal {
  struct Entry {
    std::string what;  // "fog", "alpha", "ended", "reset"
    std::uint64_t frame = 0;
    engine::Color from, to;
    float duration = 0.0f;
    // Used by reset entries alone, where it holds the value the event carried; the others leave it
    // false.
    bool flag = false;
  };
  engine::Scene& scene;
  std::vector<Entry> entries;

  explicit ZoningJournal(engine::Scene& s) : scene(s) {
    game::ZoningManager::OnZoningFogStarted.Subscribe<&ZoningJournal::Fog>(this);
    game::ZoningManager::OnZoningAlphaStarted.Subscribe<&ZoningJournal::Alpha>(this);
    game::ZoningManager::OnZoningTransitionEnded.Subscribe<&ZoningJournal::Ended>(this);
    game::ZoningManager::OnZoningReset.Subscribe<&ZoningJournal::Reset>(this);
  }
  ~ZoningJournal() {
    game::ZoningManager::OnZoningFogStarted.Unsubscribe<&ZoningJournal::Fog>(this);
    game::ZoningManager::OnZoningAlphaStarted.Unsubscribe<&ZoningJournal::Alpha>(this);
    game::ZoningManager::OnZoningTransitionEnded.Unsubscribe<&ZoningJournal::Ended>(this);
    game::ZoningManager::OnZoningReset.Unsubscribe<&ZoningJournal::Reset>(this);
  }
  // The subscriptions are bound to this address, so a copy would not receive events, yet its
  // destructor would try to unsubscribe.
  ZoningJournal(const ZoningJournal&) = delete;
  ZoningJournal& operator=(const ZoningJournal&) = delete;

  std::uint64_t Now() const { return scene.GetTime().FrameCount(); }
  void Fog(const engine::Color& from, const engine::Color& to, float duration) {
    entries.push_back({"fog", Now(), from, to, duration, false});
  }
  void Alpha(float duration) { entries.push_back({"alpha", Now(), {}, {}, duration, false}); }
  void Ended() { entries.push_back({"ended", Now(), {}, {}, 0.0f, false}); }
  void Reset(bool isZoningReset) { entries.push_back({"reset", Now(), {}, {}, 0.0f, isZoningReset}); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.push_back(entry.what);
    return names;
  }
  int Count(const std::string& what) const {
    int count = 0;
    for (const Entry& entry : entries) count += entry.what == what ? 1 : 0;
    return count;
  }
};

// Member order matters: the scene is needed to create the manager and is held by reference in the
// journal, so it comes first. The journal comes last and is destroyed first, which ends its
// subscriptions while the scene still exists.
struct ZoningScene {
  engine::Scene scene;
  std::vector<std::unique_ptr<engine::Material>> materials;
  game::ZoningManager& manager;
  ZoningJournal journal{scene};

  // `configure` runs on the manager before the scene loads (authored values).
  template <class Configure>
  explicit ZoningScene(Configure&& configure) : manager(scene.CreateObject("Zoning").AddComponent<game::ZoningManager>()) {
    manager.m_dayZoningData.m_fogColor = DAY_FOG;
    manager.m_nightZoningData.m_fogColor = NIGHT_FOG;
    for (auto slot : game::ZoningManager::DynamicMaterial::SLOTS) {
      // Each slot gets three separate materials. The live one starts with values found in neither
      // look, so a test can tell that a look was applied.
      manager.m_materialData.*slot = Make("Live", {0.5f, 0.5f, 0.5f, 1.0f}, 0.0f);
      manager.m_dayZoningData.m_materialData.*slot = Make("Day", DAY_COLOR, 0.2f);
      manager.m_nightZoningData.m_materialData.*slot = Make("Night", NIGHT_COLOR, 0.8f);
    }
    // Runs after the defaults are filled in, so a test can override them, and before the load, so
    // the manager starts with the result. The journal is already listening.
    configure(manager);
    scene.Load();
    scene.Frame();
  }
  ZoningScene() : ZoningScene([](game::ZoningManager&) {}) {}

  engine::Material& Make(const char* name, engine::Color color, float glossiness) {
    // Held through unique_ptr so that a material keeps its address when the vector grows; the
    // references handed out earlier stay valid.
    materials.push_back(std::make_unique<engine::Material>(name));
    materials.back()->SetMainColor(color);
    materials.back()->SetFloat("_Glossiness", glossiness);
    return *materials.back();
  }
  engine::Material& Live(std::size_t slot) const {
    return *(manager.m_materialData.*game::ZoningManager::DynamicMaterial::SLOTS[slot]);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
  // Rounds to the nearest frame, so 49.9 gives 2994 and 0.2 gives 12; plain truncation could lose
  // a frame when the product falls just under a whole number.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  void StartRun() { game::GameManager::OnGameStart.Raise(); }
  void GameOver() { game::GameManager::OnGameOver.Raise(); }
  void TitleScreen() { game::GameManager::OnTitleScreen.Raise(); }
};

}  // namespace ambience_testing
