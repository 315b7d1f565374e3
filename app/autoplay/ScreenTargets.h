#pragma once
// Finds the buttons a player would press on the screens and where to tap them: the centre of the
// button's screen rectangle, when the button is shown and interactable (and, for a shop item, inside
// the shop's visible area). Used by the autoplay bot and by replays of recordings that name presses.
#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
}

namespace app {

struct ScreenControls;

class ScreenTargets {
public:
  // The screen point (pixels) to tap the button at; nullopt when it cannot take a tap now.
  static std::optional<engine::Vector2> TapPoint(const engine::Button* button);
  // The buy button of the upgrade part of that track or basic upgrade id (nullptr: no such part).
  static engine::Button* UpgradeButton(const ScreenControls& controls, std::int32_t upgradeId);
  // The shop button showing that item in the shown tab (nullptr: not shown, or outside the view).
  static engine::Button* ShopItemButton(const ScreenControls& controls, std::int32_t itemId);
  // Clicks the button at once, as a tap on it would (old recordings' presses): false when it is
  // not shown or not interactable.
  static bool Press(engine::Button* button);
};

}  // namespace app
