#pragma once
// ItemNameLabels: on the shop, each button's name label shows the name of the item the button holds
// now (the buttons are reused from tab to tab, and the shop sets only their id, price, picture and
// colours). The buttons are collected each time the shop opens; a name is written only when the
// button's item changes. Hears and raises no event.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
}

namespace game {
class BuyableObjectButton;
class ShopData;
}  // namespace game

namespace app {

class ItemNameLabels : public engine::Component {
public:
  static constexpr const char* NAME_LABEL = "ItemName";  // the button template's name label

  const game::ShopData* m_catalogue = nullptr;  // the scene's assets own it, for the scene's life

protected:
  void OnEnabled() override;
  void OnFrame() override;

private:
  struct Entry {
    engine::Ref<game::BuyableObjectButton> button;
    engine::Ref<engine::Label> name;
    int shownId = -1;
  };
  std::vector<Entry> m_entries;
};

}  // namespace app
