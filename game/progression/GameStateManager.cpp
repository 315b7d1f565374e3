#include "game/progression/GameStateManager.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/progression/SaveError.h"
#include "game/progression/SaveSystem.h"
#include "game/ui/shop/BuyableObjectButton.h"

namespace game {

const game::GameState& GameStateManager::GameState() {
  static const game::GameState NONE;
  assert(instance && "GameStateManager::GameState() needs a live manager: test IsReady() first");
  return instance ? instance->m_gameState : NONE;
}

bool GameStateManager::IsReady() { return instance != nullptr; }

void GameStateManager::OnCreated() {
  if (instance && instance != this) {
    // A second manager goes away without touching the save file that the first one owns. An object
    // destroyed while it is created is never enabled, so it subscribes to nothing and raises nothing.
    GetScene().Destroy(GetObject());
    return;
  }
  assert(m_shopData && m_upgradeData && "GameStateManager: set m_shopData and m_upgradeData before the scene loads");
  InitGameState();
  instance = this;
}

void GameStateManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void GameStateManager::OnEnabled() {
  Listen<&GameStateManager::IncreaseUpgradelevel>(CurrencyManager::OnUpgradeBought);
  Listen<&GameStateManager::UpdateNewBestScore>(GameManager::OnBroadcastedGameOverData);
  Listen<&GameStateManager::UpdateCurrency>(CurrencyManager::OnCurrencyChanged);
  Listen<&GameStateManager::UnlockItem>(CurrencyManager::OnItemBought);
  Listen<&GameStateManager::EquipItem>(BuyableObjectButton::OnClicked);
  Listen<&GameStateManager::IncreaseBasicUpgradeAmount>(CurrencyManager::OnBasicUpgradeBought);
}

void GameStateManager::OnFirstFrame() {
  // Every component has been created and enabled by now, so every listener hears both.
  UpdateManagersWithLoadedGameState();
  EquipItemsFromSave();
}

void GameStateManager::InitGameState() {
  m_gameState = game::GameState();
  SaveSystem::LoadResult loaded = SaveSystem::TryLoad(m_maskSave);
  if (loaded.m_status == SaveSystem::LoadStatus::LOADED) {
    m_gameState = std::move(loaded.m_gameState);
    // A save made with an older catalogue is fitted to this one, and the fitted record is kept.
    if (m_gameState.ReconcileWithCatalogue(*m_shopData, *m_upgradeData)) Save();
    return;
  }
  if (loaded.m_status == SaveSystem::LoadStatus::REFUSED) {
    // Not damage: the file may hold the player's progress. It is neither set aside nor written over.
    m_saveBlocked = true;
    engine::Log::Error(loaded.m_error + "; the file stays untouched and this session's progress is not saved", this);
  }
  if (loaded.m_status == SaveSystem::LoadStatus::UNREADABLE) {
    try {
      SaveSystem::MoveAside(loaded.m_error);  // logs the move as an error
    } catch (const SaveError& error) {
      m_saveBlocked = true;
      engine::Log::Error(std::string(error.what()) +
                             "; the unreadable file stays untouched and this session's progress is not saved",
                         this);
    }
  }
  CreateNewSave();
}

void GameStateManager::CreateNewSave() {
  m_gameState.SetNewSave(*m_shopData, *m_upgradeData);
  Save();
}

void GameStateManager::Save() {
  if (m_saveBlocked) return;  // reported once, when the file could not be moved aside
  try {
    SaveSystem::Save(m_gameState, m_maskSave);
  } catch (const SaveError& error) {
    // Raised inside an event of the frame: the error must not end the game. The file on disk is the
    // previous save, whole, and the next change writes the record again.
    ++m_saveFailures;
    engine::Log::Error(std::string(error.what()) + "; the progress is not saved yet: the game goes on and tries again "
                                                   "at the next change",
                       this);
  }
}

void GameStateManager::UpdateManagersWithLoadedGameState() { OnGameLoaded.Raise(m_gameState); }

void GameStateManager::EquipItemsFromSave() {
  if (!m_gameState.m_equipmentIds) return;
  // By index: a listener may equip an item, which rewrites a record in place.
  for (std::size_t i = 0; i < m_gameState.m_equipmentIds->size(); ++i) {
    OnEquippedItem.Raise(m_shopData->GetBuyableData((*m_gameState.m_equipmentIds)[i].m_value));
  }
}

void GameStateManager::UpdateNewBestScore(const SessionData& sessionData) {
  if (!sessionData.IsNewBestScore()) return;
  m_gameState.m_bestScore = std::trunc(sessionData.CurrentScore());
  Save();
}

void GameStateManager::UpdateCurrency(std::int32_t amount) {
  if (amount == m_gameState.m_hardCurrency) return;
  m_gameState.m_hardCurrency = amount;
  Save();
}

void GameStateManager::EquipItem(std::int32_t buyableId) {
  if (!m_gameState.IsItemUnlocked(buyableId)) return;
  m_gameState.EquipItem(buyableId, *m_shopData);
  Save();
  OnEquippedItem.Raise(m_shopData->GetBuyableData(buyableId));
}

void GameStateManager::UnlockItem(std::int32_t buyableId) {
  if (m_gameState.UnlockItem(buyableId)) Save();
}

void GameStateManager::IncreaseUpgradelevel(std::int32_t upgradeId) {
  m_gameState.IncreaseUpgradeStep(*m_upgradeData, upgradeId);
  Save();
  OnUpgradeIncreased.Raise(upgradeId);
  OnUpgradeIncreasedSFX.Raise();
}

void GameStateManager::IncreaseBasicUpgradeAmount(std::int32_t basicUpgradeId) {
  m_gameState.IncreaseBasicUpgradeAmount(*m_upgradeData, basicUpgradeId);
  Save();
  OnBasicUpgradeIncreased.Raise(basicUpgradeId);
  OnUpgradeIncreasedSFX.Raise();
}

void GameStateManager::IncreaseLifeUpgrade(std::int32_t basicUpgradeId, std::int32_t lifeAmount) {
  m_gameState.IncreaseBasicUpgradeAmount(*m_upgradeData, basicUpgradeId, lifeAmount);
  Save();
  OnBasicUpgradeIncreased.Raise(basicUpgradeId);
  OnUpgradeIncreasedSFX.Raise();
}

bool GameStateManager::HasBasicUpgradesBought(std::int32_t basicUpgradeId) const {
  return m_gameState.GetBasicUpgradeIndex(basicUpgradeId) > 0;  // -1 without a record
}

}  // namespace game
