#pragma once
// One button of the upgrade panel's weapon tracks. A tap raises OnClicked with the track's id; the
// currency manager buys the track's next step. The component itself comes with the shop screens.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class UpgradableObjectButton : public engine::Component {
public:
  using UpgradableObjectEvent = engine::Event<std::int32_t>;
  static inline UpgradableObjectEvent OnClicked;  // the upgrade track's id
};

}  // namespace game
