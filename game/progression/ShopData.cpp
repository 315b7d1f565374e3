/*
 * Answers questions about the shop's catalogue by walking its categories and their items. Nothing
 * is cached, so changes to the public lists show in the next call. Returned pointers belong to the
 * catalogue and must not outlive it.
 */
#include "game/progression/ShopData.h"

#include <algorithm>

namespace game {

namespace {
// Returns a borrowed pointer; the category keeps ownership.
const BuyableObjectData* FindItem(const ShopData::ShopCategory& category, int buyableId) {
  for (const auto& item : category.m_content) {
    if (item->m_uniqueId == buyableId) return item.get();
  }
  return nullptr;
}
}  // namespace

int ShopData::GetNumberOfCategories() const { return static_cast<int>(m_shopCategories.size()); }

int ShopData::GetHighestPossibleContentOfCategories() const {
  int highest = 0;
  // Starting from 0 gives 0 for a shop without categories.
  for (const ShopCategory& category : m_shopCategories) highest = std::max(highest, category.GetSize());
  return highest;
}

const BuyableObjectData* ShopData::GetBuyableData(int buyableId) const {
  for (const ShopCategory& category : m_shopCategories) {
    if (const BuyableObjectData* item = FindItem(category, buyableId)) return item;
  }
  return nullptr;
}

std::vector<int> ShopData::GetFreeBuyableIds() const {
  std::vector<int> ids;
  for (const ShopCategory& category : m_shopCategories) {
    for (const auto& item : category.m_content) {
      if (item->IsFree()) ids.push_back(item->m_uniqueId);
    }
  }
  return ids;
}

int ShopData::GetFreeBuyableId(const std::string& shopCategoryName) const {
  for (const ShopCategory& category : m_shopCategories) {
    if (category.m_name != shopCategoryName) continue;
    const int id = GetFreeBuyableId(category);
    // A matching category without a free item does not end the search; a later one of the same
    // name may still have one.
    if (id != -1) return id;
  }
  return -1;
}

int ShopData::GetFreeBuyableId(const ShopCategory& shopCategory) {
  for (const auto& item : shopCategory.m_content) {
    if (item->IsFree()) return item->m_uniqueId;
  }
  // -1 stands for no free item, so no item may use it as its id.
  return -1;
}

const ShopData::ShopCategory* ShopData::GetCategory(int idContainedInCategory) const {
  for (const ShopCategory& category : m_shopCategories) {
    if (FindItem(category, idContainedInCategory)) return &category;
  }
  return nullptr;
}

}  // namespace game
