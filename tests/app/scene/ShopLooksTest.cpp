// What the shop shows of its items: each button names its item, a price the balance does not cover
// looks dim until it does, and a tap on one says there are not enough coins.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/CurrencyManager.h"
#include "game/progression/ShopData.h"
#include "game/ui/shop/BuyableObjectButton.h"
#include "tests/app/scene/SceneRun.h"

namespace {

using testing_support::SceneRun;
constexpr int SECOND = 60;  // frames

std::vector<game::BuyableObjectButton*> ShownButtons(const SceneRun& run) {
  std::vector<game::BuyableObjectButton*> buttons;
  run.handles.screens.shopPanel->GetComponentsInChildren(buttons);
  return buttons;
}

const game::BuyableObjectData* Item(const SceneRun& run, int id) {
  for (const auto& category : run.content->catalogue.m_shopData->m_shopCategories) {
    for (const auto& item : category.m_content) {
      if (item->m_uniqueId == id) return item.get();
    }
  }
  return nullptr;
}

TEST(ShopLooks, ButtonsNameTheirItemsAndPricesOutOfReachAreDimUntilTheBalanceCoversThem) {
  SceneRun run(true);
  run.Start();
  ASSERT_TRUE(run.handles.screens.openShop->Click());
  run.Frames(2);
  for (std::size_t tab = 0; tab < run.handles.screens.shopTabs.size(); ++tab) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(run.handles.screens.shopTabs[tab]->Click());
    run.Frames(2);
    const std::vector<game::BuyableObjectButton*> buttons = ShownButtons(run);
    ASSERT_FALSE(buttons.empty());
    for (const game::BuyableObjectButton* button : buttons) {
      const game::BuyableObjectData* item = Item(run, button->BuyableId());
      ASSERT_NE(item, nullptr);
      const engine::SceneObject* name = button->GetObject().FindChild("ItemName");
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->GetComponent<engine::Label>()->Text(), item->m_name);
    }
  }

  // Back on the first tab with nothing to spend: every price is dim, the free item's aside.
  ASSERT_TRUE(run.handles.screens.shopTabs[0]->Click());
  run.Frames(2);
  game::BuyableObjectButton* locked = nullptr;
  for (game::BuyableObjectButton* button : ShownButtons(run)) {
    if (!button->IsObjectUnlocked() && !locked) locked = button;
  }
  ASSERT_NE(locked, nullptr);
  const engine::Label& price = *locked->m_priceTextRef;
  const engine::Color dim = price.GetColor();
  const int cost = Item(run, locked->BuyableId())->m_price;
  ASSERT_GT(cost, 0);

  // A tap on it buys nothing and says why, for a moment.
  EXPECT_EQ(run.scene.Find("CoinsNote"), nullptr);
  ASSERT_TRUE(locked->GetObject().GetComponent<engine::Button>()->Click());
  run.Frames(1);
  EXPECT_FALSE(locked->IsObjectUnlocked());
  const engine::SceneObject* note = run.scene.Find("CoinsNote");
  ASSERT_NE(note, nullptr) << "the tap says there are not enough coins";
  EXPECT_EQ(note->FindChild("CoinsNoteText")->GetComponent<engine::Label>()->Text(), "Not enough coins");
  run.Frames(2 * SECOND);
  EXPECT_EQ(run.scene.Find("CoinsNote"), nullptr) << "and goes";

  // Once the balance covers it, the price is as bright as the template made it.
  run.handles.currencyManager->GainHardCurrency(cost);
  run.Frames(1);
  const engine::Color bright = price.GetColor();
  EXPECT_GT(bright.r + bright.g + bright.b, 1.8f * (dim.r + dim.g + dim.b)) << "dim while out of reach";
  EXPECT_EQ(bright.a, dim.a);
}

}  // namespace
