#pragma once
// The buy button of a weapon upgrade track in the upgrade panel. A tap raises OnClicked with the
// track's id; the currency manager buys the track's next step. Bind ExecuteAction to the click of
// the Button on the same object; the track's part sets the id.
#include <cstdint>

#include "engine/events/Event.h"
#include "game/ui/shop/UpgradeClickButton.h"

namespace game {

class UpgradableObjectButton : public UpgradeClickButton<UpgradableObjectButton> {
public:
  using UpgradableObjectEvent = engine::Event<std::int32_t>;
  static inline UpgradableObjectEvent OnClicked;  // the upgrade track's id
};

}  // namespace game
