/*
 * Keeps the player's progress: currency, best score, unlocked and equipped items, upgrade steps
 * and amounts. SetNewSave fills a fresh record from the catalogue, and the unlock, equip and
 * increase methods change it during play. ReconcileWithCatalogue fits a record to the present
 * catalogue by adding what it lacks and pulling values into range, ending with ClampValues. The
 * lists are optional: queries take an absent one as holding nothing, while Ensure creates it for
 * code that must append. Records are matched to catalogue entries by id, and equipment to its
 * category by name.
 */
#include "game/progression/GameState.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "engine/log/Log.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"

namespace game {

namespace {

// A float in a log line as the value it is: whole values in full (2147483520, not the shortest
// 2147483500 that reads back to it), others in the shortest form that reads back to them.
std::string ExactText(float value) {
  // Finite is tested first, so NaN and infinities take the general format below. 1234 prints as
  // "1234" and 12.5 as "12.5"; whole values from 1e16 up also use the general form, which avoids
  // long runs of digits.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e16f) return fmt::format("{:.0f}", value);
  return fmt::format("{}", value);
}

// Writers append to a list that a hand-made record may lack; readers treat an absent list as empty.
template <class T>
std::vector<T>& Ensure(std::optional<std::vector<T>>& list) {
  // Returns the list inside the record, not a copy, so what the caller appends is kept.
  if (!list) list.emplace();
  return *list;
}

// A step or amount read from a file may already sit at the top of the range.
std::int32_t PlusOne(std::int32_t value) {
  // Stays at the top because signed overflow is undefined: 4 becomes 5, but 2147483647 remains
  // 2147483647.
  return value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
}

}  // namespace

// emplace replaces any list already there with an empty one. Without that, the appending helpers
// below would add their defaults behind the old entries when a used record is reset.
void GameState::SetNewSave(const ShopData& shopData, const UpgradeData& upgradeData) {
  m_hardCurrency = 0;
  m_bestScore = 0.0f;
  m_customizationUnlockList.emplace();
  m_equipmentIds.emplace();
  m_upgradeIds.emplace();
  m_basicUpgradeIds.emplace();
  UnlockFreeItems(shopData);
  EquipDefaultItems(shopData);
  SetDefaultUpgrades(upgradeData);
  SetDefaultBasicUpgrades(upgradeData);
}

void GameState::UnlockFreeItems(const ShopData& shopData) {
  std::vector<std::int32_t>& unlocks = Ensure(m_customizationUnlockList);
  for (const int id : shopData.GetFreeBuyableIds()) unlocks.push_back(id);
}

void GameState::EquipDefaultItems(const ShopData& shopData) {
  std::vector<EquipmentId>& equipment = Ensure(m_equipmentIds);
  for (const int id : shopData.GetFreeBuyableIds()) {
    // The record needs the category's name as well as the id, so an id without a category gets no
    // equipment.
    if (const ShopData::ShopCategory* category = shopData.GetCategory(id)) {
      equipment.push_back({category->m_name, id});
    }
  }
}

// Replaces the item in the category's existing record and adds none. An unknown id, or a category
// without a record, changes nothing; ReconcileWithCatalogue is what supplies missing records.
void GameState::EquipItem(int buyableIdToEquip, const ShopData& shopData) {
  const ShopData::ShopCategory* category = shopData.GetCategory(buyableIdToEquip);
  if (!category || !m_equipmentIds) return;
  for (EquipmentId& record : *m_equipmentIds) {
    if (record.m_categoryName == category->m_name) {
      record.m_value = buyableIdToEquip;
      return;
    }
  }
}

// Returns false for an item already unlocked, so no id is added twice. Sorting after the append
// keeps the order ascending: 3, 9 with 5 added becomes 3, 5, 9.
bool GameState::UnlockItem(int buyableId) {
  if (IsItemUnlocked(buyableId)) return false;
  std::vector<std::int32_t>& unlocks = Ensure(m_customizationUnlockList);
  unlocks.push_back(buyableId);
  std::ranges::sort(unlocks);
  return true;
}

bool GameState::IsItemUnlocked(int buyableId) const {
  return m_customizationUnlockList && std::ranges::find(*m_customizationUnlockList, buyableId) !=
                                          m_customizationUnlockList->end();
}

bool GameState::IsItemEquipped(int buyableId) const {
  return m_equipmentIds && std::ranges::any_of(*m_equipmentIds, [buyableId](const EquipmentId& record) {
           return record.m_value == buyableId;
         });
}

void GameState::SetDefaultUpgrades(const UpgradeData& upgradeData) {
  std::vector<UpgradeId>& upgrades = Ensure(m_upgradeIds);
  for (const auto& track : upgradeData.m_upgradeDataList) upgrades.push_back({track->m_uniqueId, 0});
}

// Raises the step by one without comparing it to the track's length; that limit is applied in
// ReconcileWithCatalogue. An id the catalogue does not know is ignored.
void GameState::IncreaseUpgradeStep(const UpgradeData& upgradeData, int id) {
  if (!upgradeData.GetUpgradeData(id) || !m_upgradeIds) return;
  for (UpgradeId& record : *m_upgradeIds) {
    if (record.m_id == id) record.m_step = PlusOne(record.m_step);
  }
}

void GameState::SetDefaultBasicUpgrades(const UpgradeData& upgradeData) {
  std::vector<BasicUpgradeId>& basicUpgrades = Ensure(m_basicUpgradeIds);
  for (const auto& basic : upgradeData.m_basicUpgradeDataList) basicUpgrades.push_back({basic->m_uniqueId, 0});
}

void GameState::IncreaseBasicUpgradeAmount(const UpgradeData& upgradeData, int id) {
  if (!upgradeData.GetBasicUpgradeData(id) || !m_basicUpgradeIds) return;
  for (BasicUpgradeId& record : *m_basicUpgradeIds) {
    if (record.m_id == id) record.m_amount = PlusOne(record.m_amount);
  }
}

// Stores the given amount in place of the old one and does not add to it: a record at 5 called
// with 2 then holds 2. The range is applied by ClampValues.
void GameState::IncreaseBasicUpgradeAmount(const UpgradeData& upgradeData, int id, int amount) {
  if (!upgradeData.GetBasicUpgradeData(id) || !m_basicUpgradeIds) return;
  for (BasicUpgradeId& record : *m_basicUpgradeIds) {
    if (record.m_id == id) record.m_amount = amount;
  }
}

// -1 means there is no record, which keeps it apart from step 0, a track that has one but was
// never raised.
int GameState::GetUpgradeIndex(int upgradeId) const {
  if (!m_upgradeIds) return -1;
  const auto record = std::ranges::find(*m_upgradeIds, upgradeId, &UpgradeId::m_id);
  return record == m_upgradeIds->end() ? -1 : record->m_step;
}

// The argument is matched against the records' ids, not used as a position, and the result is the
// stored amount, or -1 without a record.
int GameState::GetBasicUpgradeIndex(int basicUpgradeIndex) const {
  if (!m_basicUpgradeIds) return -1;
  const auto record = std::ranges::find(*m_basicUpgradeIds, basicUpgradeIndex, &BasicUpgradeId::m_id);
  return record == m_basicUpgradeIds->end() ? -1 : record->m_amount;
}

// Returns true when anything was altered, so the caller can tell that the record no longer equals
// what was read. Tracks, basic upgrades and equipment are completed first and the plain values are
// clamped last.
bool GameState::ReconcileWithCatalogue(const ShopData& shopData, const UpgradeData& upgradeData) {
  bool changed = false;

  for (const auto& track : upgradeData.m_upgradeDataList) {
    std::vector<UpgradeId>& upgrades = Ensure(m_upgradeIds);
    // Relies on the track having at least one step, which the catalogue loader enforces;
    // std::clamp needs its upper bound not to lie below its lower one.
    const int lastStep = track->GetNumberOfUpgrades() - 1;
    bool found = false;
    for (UpgradeId& record : upgrades) {
      if (record.m_id != track->m_uniqueId) continue;
      found = true;
      // In a track of 5 steps the last is 4, so a stored 7 becomes 4 and a stored -2 becomes 0.
      const int step = std::clamp(record.m_step, 0, lastStep);
      if (step == record.m_step) continue;
      engine::Log::Error(fmt::format("GameState: step {} of upgrade track {} lies outside its {} steps; set to {}",
                                     record.m_step, record.m_id, lastStep + 1, step));
      record.m_step = step;
      changed = true;
    }
    if (!found) {
      upgrades.push_back({track->m_uniqueId, 0});
      engine::Log::Info(fmt::format("GameState: added upgrade track {} at step 0", track->m_uniqueId));
      changed = true;
    }
  }

  for (const auto& basic : upgradeData.m_basicUpgradeDataList) {
    std::vector<BasicUpgradeId>& basicUpgrades = Ensure(m_basicUpgradeIds);
    if (std::ranges::find(basicUpgrades, basic->m_uniqueId, &BasicUpgradeId::m_id) != basicUpgrades.end()) continue;
    basicUpgrades.push_back({basic->m_uniqueId, 0});
    engine::Log::Info(fmt::format("GameState: added basic upgrade {} at amount 0", basic->m_uniqueId));
    changed = true;
  }

  // A record whose item left the shop is kept (the game announces none for it). A record naming a
  // locked item would equip what the player never bought: its category gets its free item back.
  if (m_equipmentIds) {
    for (EquipmentId& record : *m_equipmentIds) {
      // The name test also guards the dereference below: a record without a category name cannot
      // be matched to a free item and is left as it is.
      if (IsItemUnlocked(record.m_value) || !record.m_categoryName) continue;
      const int freeId = shopData.GetFreeBuyableId(*record.m_categoryName);
      // -1 means the shop has no free item for this name, so there is nothing to fall back to.
      if (freeId == -1 || freeId == record.m_value) continue;
      engine::Log::Error(fmt::format("GameState: equipped item {} of category \"{}\" is not unlocked; equipped its "
                                     "free item {}",
                                     record.m_value, *record.m_categoryName, freeId));
      record.m_value = freeId;
      UnlockItem(freeId);
      changed = true;
    }
  }

  // A category without equipment could never equip again: give it its free item.
  for (const ShopData::ShopCategory& category : shopData.m_shopCategories) {
    const int freeId = ShopData::GetFreeBuyableId(category);
    if (freeId == -1) continue;
    std::vector<EquipmentId>& equipment = Ensure(m_equipmentIds);
    // A record without a category name equals no category, so it does not count as that category's
    // equipment.
    if (std::ranges::find(equipment, category.m_name, &EquipmentId::m_categoryName) != equipment.end()) continue;
    equipment.push_back({category.m_name, freeId});
    UnlockItem(freeId);  // keeps the list ascending
    engine::Log::Info(fmt::format("GameState: category \"{}\" had no equipped item; equipped its free item {}",
                                  category.m_name, freeId));
    changed = true;
  }
  // ClampValues stands first on purpose: with the operands swapped, || would skip the clamping
  // whenever something had already changed.
  return ClampValues() || changed;
}

bool GameState::ClampValues() {
  bool changed = false;
  if (m_hardCurrency < 0) {
    engine::Log::Error(fmt::format("GameState: a balance of {} is below 0; set to 0", m_hardCurrency));
    m_hardCurrency = 0;
    changed = true;
  }
  // NaN, an infinity, a negative or a fraction of a score, or one beyond a whole 32-bit score.
  const float best = std::isnan(m_bestScore) ? 0.0f : std::trunc(std::clamp(m_bestScore, 0.0f, MAX_BEST_SCORE));
  // NaN equals nothing, not even itself, so a NaN score always enters here and becomes 0. 1234.7
  // becomes 1234, -5 becomes 0, and positive infinity becomes the maximum; a whole score in range
  // is left alone.
  if (!(best == m_bestScore)) {
    engine::Log::Error(fmt::format("GameState: a best score of {} lies outside 0 to {}; set to {}", ExactText(m_bestScore),
                                   ExactText(MAX_BEST_SCORE), ExactText(best)));
    m_bestScore = best;
    changed = true;
  }
  if (m_basicUpgradeIds) {
    for (BasicUpgradeId& record : *m_basicUpgradeIds) {
      // Applies to every stored record, including one whose id the catalogue no longer lists.
      const std::int32_t amount = std::clamp(record.m_amount, 0, MAX_BASIC_UPGRADE_AMOUNT);
      if (amount == record.m_amount) continue;
      engine::Log::Error(fmt::format("GameState: amount {} of basic upgrade {} lies outside 0 to {}; set to {}",
                                     record.m_amount, record.m_id, MAX_BASIC_UPGRADE_AMOUNT, amount));
      record.m_amount = amount;
      changed = true;
    }
  }
  return changed;
}

}  // namespace game
