#pragma once
// The menu side of the game in a test: a temporary data folder holding a plain save, then a scene
// with the currency manager and the game state manager in the authored order (the currency manager
// hears a tap first), to which a test adds its screens before Load. Counts the save files written.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/CurrencyManager.h"
#include "game/progression/GameState.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "support/CountingFileWriter.h"
#include "support/TempDir.h"

namespace game::testing {

class ShopTestScene {
public:
  ShopTestScene(const ShopData& shop, const UpgradeData& upgrades) : m_shop(shop), m_upgrades(upgrades) {
    engine::AppInfo::SetPersistentDataPath(m_folder.Path());
    testing_support::CountFileWrites(m_saves);
  }
  ~ShopTestScene() {
    m_scene.reset();
    engine::AtomicFile::ResetWriter();
    engine::AppInfo::ResetPersistentDataPath();
  }
  ShopTestScene(const ShopTestScene&) = delete;
  ShopTestScene& operator=(const ShopTestScene&) = delete;

  // A new save of the catalogue with this balance, changed by the test if it likes.
  GameState NewSave(std::int32_t balance, const std::function<void(GameState&)>& change = {}) const {
    GameState state;
    state.SetNewSave(m_shop, m_upgrades);
    state.m_hardCurrency = balance;
    if (change) change(state);
    return state;
  }

  // Writes the save, then makes a scene with the two managers; the test adds its screens and calls Load.
  engine::Scene& Begin(const GameState& saved) {
    m_scene.reset();
    SaveSystem::Save(saved, false);
    m_scene = std::make_unique<engine::Scene>();
    m_currency = &m_scene->CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
    m_currency->m_customizationData = &m_shop;
    m_currency->m_UpgradeData = &m_upgrades;
    auto& state = m_scene->CreateObject("GameStateManager").AddComponent<GameStateManager>();
    state.m_shopData = &m_shop;
    state.m_upgradeData = &m_upgrades;
    state.m_maskSave = false;
    return *m_scene;
  }
  // Loads the scene and plays its first frame (the record announced, the panels built); counts from 0.
  void Load() {
    m_scene->Load();
    m_scene->Frame();
    m_saves = 0;
  }

  engine::Scene& Scene() { return *m_scene; }
  CurrencyManager& Currency() { return *m_currency; }
  int SavesWritten() const { return m_saves; }
  static GameState OnDisk() { return SaveSystem::Load(false); }

private:
  const ShopData& m_shop;
  const UpgradeData& m_upgrades;
  testing_support::TempDir m_folder;
  std::unique_ptr<engine::Scene> m_scene;
  CurrencyManager* m_currency = nullptr;
  int m_saves = 0;
};

}  // namespace game::testing
