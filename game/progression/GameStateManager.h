#pragma once
// Owns the one live GameState. When created it loads the save file, or makes and writes a new save;
// on its first frame it raises OnGameLoaded, then OnEquippedItem once per equipment record. Then it
// turns the economy's and the shop's events into changes of the record, saves after every change
// and announces upgrades (OnUpgradeIncreased, OnBasicUpgradeIncreased, OnUpgradeIncreasedSFX) and
// equipment (OnEquippedItem). Everything else reads the record through GameState() and never writes it.
// Hears: CurrencyManager.OnUpgradeBought, GameManager.OnBroadcastedGameOverData,
// CurrencyManager.OnCurrencyChanged, CurrencyManager.OnItemBought, BuyableObjectButton.OnClicked,
// CurrencyManager.OnBasicUpgradeBought (one more of a basic upgrade: IncreaseBasicUpgradeAmount).
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SessionData.h"
#include "game/progression/BuyableObjectData.h"
#include "game/progression/GameState.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"

namespace game {

class GameStateManager : public engine::Component {
public:
  // Set once the record is present; cleared when this manager is destroyed.
  static inline GameStateManager* instance = nullptr;

  static inline engine::Event<game::GameState> OnGameLoaded;     // once, on the first frame
  static inline engine::Event<std::int32_t> OnUpgradeIncreased;  // a track's id, after the step was saved
  static inline engine::Event<std::int32_t> OnBasicUpgradeIncreased;  // a basic upgrade's id, after saving
  // After an item was equipped and saved, and for every equipment record on the first frame. The item
  // is nullptr when its id is no longer in the shop; it is borrowed for the call only.
  static inline engine::Event<const BuyableObjectData*> OnEquippedItem;
  static inline engine::Event<> OnUpgradeIncreasedSFX;  // right after either upgrade event

  // The live record; callers test IsReady() first (without a manager this is an empty record).
  static const game::GameState& GameState();
  static bool IsReady();

  void InitGameState();   // loads the save or makes a new one; an unreadable file is moved aside first
  void CreateNewSave();   // the catalogue's new save, written at once
  // A failed write is logged and counted, and the game goes on; the previous file stays, and the
  // next change writes the whole record again.
  void Save();
  std::int32_t SaveFailures() const { return m_saveFailures; }  // failed writes this session
  void UpdateManagersWithLoadedGameState();  // raises OnGameLoaded
  void EquipItemsFromSave();                 // raises OnEquippedItem per equipment record, in order
  void UpdateNewBestScore(const SessionData& sessionData);  // stores a new best, truncated to a whole number
  void UpdateCurrency(std::int32_t amount);                 // saves only when the balance differs
  void EquipItem(std::int32_t buyableId);                   // unlocked ids only
  void UnlockItem(std::int32_t buyableId);                  // keeps the list ascending; owned ids: nothing
  void IncreaseUpgradelevel(std::int32_t upgradeId);
  void IncreaseBasicUpgradeAmount(std::int32_t basicUpgradeId);                      // +1
  void IncreaseLifeUpgrade(std::int32_t basicUpgradeId, std::int32_t lifeAmount);  // sets the amount
  bool HasBasicUpgradesBought(std::int32_t basicUpgradeId) const;                  // amount above 0

  // Authored.
  engine::Ref<const ShopData> m_shopData;
  engine::Ref<const UpgradeData> m_upgradeData;
  bool m_maskSave = true;  // true: the file is gzip-compressed; false: plain XML

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

private:
  game::GameState m_gameState;
  // An unreadable file that could not be moved aside holds the player's only copy of their
  // progress: this session then plays on a new record and never writes over that file.
  bool m_saveBlocked = false;
  std::int32_t m_saveFailures = 0;
};

}  // namespace game
