#include "game/economy/CurrencyManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Numbers.h"
#include "game/economy/AdsUtility.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/shop/BasicUpgradableObjectButton.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "game/ui/shop/UpgradableObjectButton.h"

namespace game {

void CurrencyManager::OnCreated() {
  if (!m_customizationData) engine::Log::Error("The customization data reference is missing in the inspector !", this);
  if (!m_UpgradeData) engine::Log::Error("The upgrade data reference is missing in the inspector !", this);
}

void CurrencyManager::OnEnabled() {
  Listen<&CurrencyManager::Init>(GameStateManager::OnGameLoaded);
  Listen<&CurrencyManager::CheckAmountBeforeBuying>(BuyableObjectButton::OnClicked);
  Listen<&CurrencyManager::CheckAmountBeforeUpgrading>(UpgradableObjectButton::OnClicked);
  Listen<&CurrencyManager::CheckAmountBeforeBuyingBasicUpgrade>(BasicUpgradableObjectButton::OnClicked);
  Listen<&CurrencyManager::UpdateCurrencySessionFinished>(GameManager::OnBroadcastedGameOverData);
  Listen<&CurrencyManager::GainHardCurrency>(AdsUtility::OnCurrencyGainedByAds);
}

void CurrencyManager::Init(const GameState& gameState) {
  m_currentHardCurrencyAmount = gameState.m_hardCurrency;
  BroadcastNewCurrency();
}

bool CurrencyManager::IsUnlocked(std::int32_t buyableId) const {
  return GameStateManager::IsReady() && GameStateManager::GameState().IsItemUnlocked(buyableId);
}

void CurrencyManager::CheckAmountBeforeBuying(std::int32_t buyableId) {
  // An owned item's tap is a choice of equipment, which the game state manager handles on the same tap.
  if (IsUnlocked(buyableId) || !m_customizationData) return;
  const BuyableObjectData* item = m_customizationData->GetBuyableData(buyableId);
  if (item && TryToPay(item->m_price)) OnItemBought.Raise(buyableId);
}

void CurrencyManager::CheckAmountBeforeUpgrading(std::int32_t upgradableId) {
  if (!m_UpgradeData) return;
  const WeaponUpgradeData* track = m_UpgradeData->GetUpgradeData(upgradableId);
  if (!track) return;
  // -1: never bought, so the next step is the track's first entry.
  const int step = GameStateManager::IsReady() ? GameStateManager::GameState().GetUpgradeIndex(upgradableId) : -1;
  // At the last step there is no next price, and a step outside the track is never an index.
  if (step < -1 || step >= track->GetNumberOfUpgrades() - 1) return;
  const std::int32_t price = track->m_upgradeStateList[static_cast<std::size_t>(step + 1)].m_price;
  if (TryToPay(price)) OnUpgradeBought.Raise(upgradableId);
}

void CurrencyManager::CheckAmountBeforeBuyingBasicUpgrade(std::int32_t basicUpgradeId) {
  if (!m_UpgradeData || !GameStateManager::IsReady()) return;
  const BasicUpgradeData* entry = m_UpgradeData->GetBasicUpgradeData(basicUpgradeId);
  if (!entry) return;
  // The amount lives in the game state's record: without one, or at the top of its range (which keeps
  // every run finite), one more cannot be held, so it is not sold.
  const int amount = GameStateManager::GameState().GetBasicUpgradeIndex(basicUpgradeId);
  if (amount < 0 || amount >= GameState::MAX_BASIC_UPGRADE_AMOUNT) return;
  if (TryToPay(entry->m_price)) OnBasicUpgradeBought.Raise(basicUpgradeId);
}

bool CurrencyManager::TryToPay(std::int32_t price) {
  if (m_currentHardCurrencyAmount < price) {
    OnNotEnoughMoneyToBuy.Raise();
    return false;
  }
  SpendHardCurrency(price);
  return true;
}

void CurrencyManager::UpdateCurrencySessionFinished(const SessionData& sessionData) {
  m_sessionDataBuffer = sessionData;
  // The run's computed currency (whole score plus half the squared duration), not the kills' amounts.
  GainHardCurrency(sessionData.ComputedCurrency());
}

void CurrencyManager::GainHardCurrency(std::int32_t amount) {
  AddHardCurrency(amount);
  BroadcastComputedCurrency(m_sessionDataBuffer);
}

void CurrencyManager::AddHardCurrency(std::int32_t amount) {
  // A balance never goes below 0: purchases are checked first, and a negative gain cannot take it under.
  m_currentHardCurrencyAmount = std::max(0, SaturatingAdd(m_currentHardCurrencyAmount, amount));
  BroadcastNewCurrency();
}

void CurrencyManager::SpendHardCurrency(std::int32_t amount) {
  m_currentHardCurrencyAmount = std::max(0, SaturatingAdd(m_currentHardCurrencyAmount, -static_cast<std::int64_t>(amount)));
  BroadcastNewCurrency();
  OnAnyCurrencySpentSFX.Raise();
}

void CurrencyManager::BroadcastNewCurrency() { OnCurrencyChanged.Raise(m_currentHardCurrencyAmount); }

void CurrencyManager::BroadcastComputedCurrency(const SessionData& sessionData) { OnComputedCurrency.Raise(sessionData); }

}  // namespace game
