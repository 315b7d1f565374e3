#pragma once
// The buy button of a basic upgrade (extra health) in the upgrade panel. A tap raises OnClicked with
// the basic upgrade's id; the currency manager charges its price when the balance covers it and the
// game state manager then adds one to the amount held. Bind ExecuteAction to the click of the Button
// on the same object; the basic part sets the id.
#include <cstdint>

#include "engine/events/Event.h"
#include "game/ui/shop/UpgradeClickButton.h"

namespace game {

class BasicUpgradableObjectButton : public UpgradeClickButton<BasicUpgradableObjectButton> {
public:
  using BasicUpgradableObjectEvent = engine::Event<std::int32_t>;
  static inline BasicUpgradableObjectEvent OnClicked;  // the basic upgrade's id
};

}  // namespace game
