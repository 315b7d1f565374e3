#pragma once
// The player's persistent progress: hard currency, best score, unlocked shop items, the equipped
// item of each shop category, the step of each upgrade track and the amount of each basic upgrade.
// Refers to the catalogue by id only. A new record has no lists at all (absent, not empty) until
// SetNewSave or a loaded file fills them. None of these operations saves; the manager does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class ShopData;
class UpgradeData;

class GameState {
public:
  struct EquipmentId {
    std::optional<std::string> m_categoryName;  // a shop category's name; absent only in a hand-edited file
    std::int32_t m_value = 0;                   // id of the equipped item
    bool operator==(const EquipmentId&) const = default;
  };
  struct UpgradeId {
    std::int32_t m_id = 0;    // a track's id
    std::int32_t m_step = 0;  // 0 = starting step
    bool operator==(const UpgradeId&) const = default;
  };
  struct BasicUpgradeId {
    std::int32_t m_id = 0;  // a basic upgrade's id
    std::int32_t m_amount = 0;
    bool operator==(const BasicUpgradeId&) const = default;
  };

  // Currency 0, best score 0, every free item unlocked and equipped, every track at step 0 and
  // every basic upgrade at amount 0, in catalogue order.
  void SetNewSave(const ShopData& shopData, const UpgradeData& upgradeData);
  void UnlockFreeItems(const ShopData& shopData);    // appends the free ids, duplicates and all
  void EquipDefaultItems(const ShopData& shopData);  // one record per free item, naming its category
  void EquipItem(int buyableIdToEquip, const ShopData& shopData);  // overwrites its category's first record
  bool UnlockItem(int buyableId);  // appends and sorts the whole list; false when already unlocked
  bool IsItemUnlocked(int buyableId) const;
  bool IsItemEquipped(int buyableId) const;  // in any category
  void SetDefaultUpgrades(const UpgradeData& upgradeData);
  void IncreaseUpgradeStep(const UpgradeData& upgradeData, int id);  // +1; the buyer checks the top step
  void SetDefaultBasicUpgrades(const UpgradeData& upgradeData);
  void IncreaseBasicUpgradeAmount(const UpgradeData& upgradeData, int id);              // +1
  void IncreaseBasicUpgradeAmount(const UpgradeData& upgradeData, int id, int amount);  // sets the amount
  int GetUpgradeIndex(int upgradeId) const;                                              // -1 without a record
  int GetBasicUpgradeIndex(int basicUpgradeIndex) const;  // takes an id; -1 without a record

  // Fits a loaded save to the catalogue the game now ships: adds missing track and basic-upgrade
  // records (step 0, amount 0), clamps a step outside its track, gives a category whose equipped
  // item is locked (or that has no equipment) its free item, keeping the unlock list ascending, and
  // clamps the values (ClampValues). Equipment whose item left the shop is kept. Logs each change;
  // returns true when anything changed, so the caller can save.
  bool ReconcileWithCatalogue(const ShopData& shopData, const UpgradeData& upgradeData);
  // Brings a hand-edited value into a range nothing that uses it can overflow on: the balance to
  // 0 or more, the best score to a whole number from 0 to MAX_BEST_SCORE, each basic-upgrade amount
  // to 0..MAX_BASIC_UPGRADE_AMOUNT (a run with that much extra health still ends). Logs each change.
  bool ClampValues();

  static constexpr float MAX_BEST_SCORE = 2147483520.0f;  // the largest float below 2^31
  static constexpr std::int32_t MAX_BASIC_UPGRADE_AMOUNT = 99;

  bool operator==(const GameState&) const = default;

  std::int32_t m_hardCurrency = 0;
  float m_bestScore = 0.0f;  // always a whole number
  std::optional<std::vector<std::int32_t>> m_customizationUnlockList;
  std::optional<std::vector<EquipmentId>> m_equipmentIds;
  std::optional<std::vector<UpgradeId>> m_upgradeIds;
  std::optional<std::vector<BasicUpgradeId>> m_basicUpgradeIds;
};

}  // namespace game
