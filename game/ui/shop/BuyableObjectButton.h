#pragma once
// One button of the customization shop. Every tap raises OnClicked with the item's id, locked or
// not: the currency manager buys a locked item, the game state manager equips an owned one. The
// component itself comes with the shop screens.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class BuyableObjectButton : public engine::Component {
public:
  static inline engine::Event<std::int32_t> OnClicked;  // the item's id
};

}  // namespace game
