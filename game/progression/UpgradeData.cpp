/*
 * Looks up upgrade entries by id for both catalogue lists through one shared template.
 */
#include "game/progression/UpgradeData.h"

namespace game {

namespace {
// With duplicate ids the first entry wins; the list keeps ownership of the result.
template <class Entry>
const Entry* FindById(const std::vector<std::unique_ptr<Entry>>& list, int id) {
  for (const auto& entry : list) {
    if (entry->m_uniqueId == id) return entry.get();
  }
  return nullptr;
}
}  // namespace

const WeaponUpgradeData* UpgradeData::GetUpgradeData(int upgradeId) const {
  return FindById(m_upgradeDataList, upgradeId);
}

const BasicUpgradeData* UpgradeData::GetBasicUpgradeData(int basicUpgradeId) const {
  return FindById(m_basicUpgradeDataList, basicUpgradeId);
}

}  // namespace game
