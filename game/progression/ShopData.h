#pragma once
// The customization shop's catalogue: categories in tab order, each an ordered list of items.
// Every lookup is a linear scan in catalogue order and the first match wins. The game state keys
// the equipped item of a category by the category's name.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/progression/BuyableObjectData.h"

namespace game {

class ShopData : public engine::Object {
public:
  struct ShopCategory {
    int GetSize() const { return static_cast<int>(m_content.size()); }

    std::string m_name;  // the tab's title and the save file's key for this category
    std::vector<std::unique_ptr<BuyableObjectData>> m_content;  // in button order
  };

  int GetNumberOfCategories() const;
  int GetHighestPossibleContentOfCategories() const;           // 0 without categories
  const BuyableObjectData* GetBuyableData(int buyableId) const;  // nullptr when no item has the id
  std::vector<int> GetFreeBuyableIds() const;                    // price-0 items, catalogue order
  int GetFreeBuyableId(const std::string& shopCategoryName) const;  // -1 when none
  static int GetFreeBuyableId(const ShopCategory& shopCategory);   // -1 when none
  const ShopCategory* GetCategory(int idContainedInCategory) const;  // nullptr when none holds it

  std::vector<ShopCategory> m_shopCategories;  // in tab order
};

}  // namespace game
