#pragma once
// The customization shop screen: one tab per shop category. When created it clones as many shop
// buttons as the largest category holds, once, under the scroll view's content; each time it is
// enabled it shows the first category. Showing a tab fills button i with item i (id, picture, price,
// colours, and the locked / owned / checked look from the live game state) and hides the buttons
// beyond the category's size. Raises nothing and hears nothing itself: the buttons and tabs do.
//
// Authoring: bind each tab's click to FetchTabContent with the tab's index.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/progression/ShopData.h"
#include "game/ui/shop/BuyableObjectButton.h"

namespace game {

class CustomizationUIBrain : public engine::Component {
public:
  // One cloned shop button: its object and the BuyableObjectButton found on it. The forwarders do
  // nothing when the template's root carries no BuyableObjectButton.
  struct ShopButton {
    void SetId(int id);
    void SetPrice(int price);
    void SetSprite(const std::string& spriteKey);
    void SetColors(const engine::Color& mainColor, const engine::Color& gradientColor);
    void GetAttachedButtonScript();  // fills m_buyableScript from m_button

    engine::Ref<engine::SceneObject> m_button;
    engine::Ref<BuyableObjectButton> m_buyableScript;
  };

  bool CanPopulateUI() const;  // content parent, catalogue and button template all set
  void Populate();             // creates the buttons when there are none yet
  void FetchTabContent(int tabId) { GetActiveTab(tabId); }
  // Shows category tabId: title, button data, button visibility. An index outside the catalogue
  // logs an error and changes nothing.
  void GetActiveTab(int tabId);
  void UpdateShopTitle(const std::string& newTitle);
  void UpdateShopButtonData(const ShopData::ShopCategory& shopCategory);
  void UpdateShopButtonVisibility(const ShopData::ShopCategory& shopCategory);
  // Owned: check-box look, checked when equipped; locked: price look, unchecked. Without a game state
  // manager the button keeps its look.
  static void UnlockShopButton(BuyableObjectButton& button, int buyableId);

  const std::vector<ShopButton>& ShopButtons() const { return m_shopButtonList; }

  // Authored.
  engine::Ref<const ShopData> m_customizationData;
  engine::Ref<const engine::Template> m_buttonPrefab;  // one shop button, a BuyableObjectButton on its root
  engine::Ref<engine::SceneObject> m_scrollViewContent;  // parent of the buttons: the scroll view's content
  engine::Ref<engine::Label> m_shopTitle;                // the shown category's name

protected:
  void OnCreated() override;
  void OnEnabled() override;

private:
  std::vector<ShopButton> m_shopButtonList;  // in button order; made once, never destroyed
};

}  // namespace game
