#include "game/economy/CurrencyManager.h"

#include <cstdint>
#include <limits>

#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/economy/AdsUtility.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "game/ui/shop/UpgradableObjectButton.h"

namespace game {

namespace {
// A balance near the 32-bit limit plus a huge payout stays at the limit instead of overflowing.
std::int32_t SaturatingAdd(std::int32_t balance, std::int64_t change) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + change;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}
}  // namespace

void CurrencyManager::OnCreated() {
  if (!m_customizationData) engine::Log::Error("The customization data reference is missing in the inspector !", this);
  if (!m_UpgradeData) engine::Log::Error("The upgrade data reference is missing in the inspector !", this);
}

void CurrencyManager::OnEnabled() {
  GameStateManager::OnGameLoaded.Subscribe<&CurrencyManager::Init>(this);
  BuyableObjectButton::OnClicked.Subscribe<&CurrencyManager::CheckAmountBeforeBuying>(this);
  UpgradableObjectButton::OnClicked.Subscribe<&CurrencyManager::CheckAmountBeforeUpgrading>(this);
  GameManager::OnBroadcastedGameOverData.Subscribe<&CurrencyManager::UpdateCurrencySessionFinished>(this);
  AdsUtility::OnCurrencyGainedByAds.Subscribe<&CurrencyManager::GainHardCurrency>(this);
}

void CurrencyManager::OnDisabled() {
  GameStateManager::OnGameLoaded.Unsubscribe<&CurrencyManager::Init>(this);
  BuyableObjectButton::OnClicked.Unsubscribe<&CurrencyManager::CheckAmountBeforeBuying>(this);
  UpgradableObjectButton::OnClicked.Unsubscribe<&CurrencyManager::CheckAmountBeforeUpgrading>(this);
  GameManager::OnBroadcastedGameOverData.Unsubscribe<&CurrencyManager::UpdateCurrencySessionFinished>(this);
  AdsUtility::OnCurrencyGainedByAds.Unsubscribe<&CurrencyManager::GainHardCurrency>(this);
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
  if (!item) return;
  if (m_currentHardCurrencyAmount < item->m_price) {
    OnNotEnoughMoneyToBuy.Raise();
    return;
  }
  SpendHardCurrency(item->m_price);
  OnItemBought.Raise(buyableId);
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
  if (m_currentHardCurrencyAmount < price) {
    OnNotEnoughMoneyToBuy.Raise();
    return;
  }
  SpendHardCurrency(price);
  OnUpgradeBought.Raise(upgradableId);
}

void CurrencyManager::UpdateCurrencySessionFinished(const SessionData& sessionData) {
  m_sessionDataBuffer = sessionData;
  // The run's computed currency (whole score plus half the squared duration), not the kills' amounts.
  GainHardCurrency(sessionData.ComputedCurrency());
}

void CurrencyManager::GainHardCurrency(std::int32_t amount) {
  m_currentHardCurrencyAmount = SaturatingAdd(m_currentHardCurrencyAmount, amount);
  BroadcastNewCurrency();
  BroadcastComputedCurrency(m_sessionDataBuffer);
}

void CurrencyManager::SpendHardCurrency(std::int32_t amount) {
  m_currentHardCurrencyAmount = SaturatingAdd(m_currentHardCurrencyAmount, -static_cast<std::int64_t>(amount));
  BroadcastNewCurrency();
  OnAnyCurrencySpentSFX.Raise();
}

void CurrencyManager::BroadcastNewCurrency() { OnCurrencyChanged.Raise(m_currentHardCurrencyAmount); }

void CurrencyManager::BroadcastComputedCurrency(const SessionData& sessionData) { OnComputedCurrency.Raise(sessionData); }

}  // namespace game
