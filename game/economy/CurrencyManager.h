#pragma once
// The hard-currency balance: the saved one, plus each run's payout and advert bonus, minus the shop items
// upgrade steps and basic upgrades it pays for. Raises OnCurrencyChanged at every change, which the
// game state manager saves (this class never writes the save), and the purchase, refusal, sound and
// run-figure events below. Hears GameStateManager.OnGameLoaded, BuyableObjectButton.OnClicked,
// UpgradableObjectButton.OnClicked, BasicUpgradableObjectButton.OnClicked,
// GameManager.OnBroadcastedGameOverData and AdsUtility.OnCurrencyGainedByAds.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SessionData.h"
#include "game/progression/GameState.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"

namespace game {

class CurrencyManager : public engine::Component {
public:
  static inline engine::Event<std::int32_t> OnCurrencyChanged;  // the new balance
  static inline engine::Event<std::int32_t> OnItemBought;       // the shop item's id
  static inline engine::Event<std::int32_t> OnUpgradeBought;    // the upgrade track's id
  static inline engine::Event<std::int32_t> OnBasicUpgradeBought;  // the basic upgrade's id, after it was paid
  static inline engine::Event<> OnNotEnoughMoneyToBuy;
  static inline engine::Event<> OnAnyCurrencySpentSFX;          // after every payment
  static inline engine::Event<SessionData> OnComputedCurrency;  // after every gain: the last run's figures

  void Init(const GameState& gameState);  // the saved balance, announced
  // Owned according to the live game state; false without a game state manager.
  bool IsUnlocked(std::int32_t buyableId) const;
  void CheckAmountBeforeBuying(std::int32_t buyableId);  // owned or unknown ids: nothing
  // Buys the track's next step. A track already at its last step, or whose stored step lies outside
  // it, has no next price: nothing is charged and nothing is raised.
  void CheckAmountBeforeUpgrading(std::int32_t upgradableId);
  // Buys one more of a basic upgrade (extra health) at its catalogue price. Only an entry the game
  // state holds a record for, below the top of the amount's range, is sold: otherwise the amount
  // could not grow and nothing is charged or raised.
  void CheckAmountBeforeBuyingBasicUpgrade(std::int32_t basicUpgradeId);
  void UpdateCurrencySessionFinished(const SessionData& sessionData);  // pays the run's computed currency
  void GainHardCurrency(std::int32_t amount);  // AddHardCurrency, then the last run's figures again
  void AddHardCurrency(std::int32_t amount);   // the balance change alone, announced (and so saved)
  void SpendHardCurrency(std::int32_t amount);
  void BroadcastNewCurrency();
  void BroadcastComputedCurrency(const SessionData& sessionData);

  std::int32_t CurrentHardCurrencyAmount() const { return m_currentHardCurrencyAmount; }

  // Authored catalogues; without one, its purchases do nothing.
  engine::Ref<const ShopData> m_customizationData;
  engine::Ref<const UpgradeData> m_UpgradeData;

protected:
  void OnCreated() override;
  void OnEnabled() override;

private:
  // Spends the price when the balance covers it (true); otherwise raises OnNotEnoughMoneyToBuy.
  bool TryToPay(std::int32_t price);

  std::int32_t m_currentHardCurrencyAmount = 0;  // 0 until the game state is loaded
  SessionData m_sessionDataBuffer;               // the last finished run, shown again with every gain
};

}  // namespace game
