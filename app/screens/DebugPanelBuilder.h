#pragma once
// The debug panel and the frame-rate overlay (--debug only), on a canvas of their own above every
// screen: the panel's window rests just beyond the right edge and slides in and out with its show
// button; its two buttons grant DEBUG_GRANT hard currency (through the currency manager's balance
// change, so the grant is saved) and switch the player's collider off and on.
#include <cstdint>

#include "app/content/Screens.h"
#include "app/screens/WidgetTreeBuilder.h"

namespace engine {
class Scene;
}
namespace game {
class CurrencyManager;
}

namespace app {

struct ScreenControls;

class DebugPanelBuilder {
public:
  static constexpr std::int32_t DEBUG_GRANT = 10000;  // hard currency per grant
  static constexpr int SORT_ORDER = 100;              // above the game's canvases

  static ScreenObjects Build(engine::Scene& scene, const Screens& screens, game::CurrencyManager& currency,
                             engine::SceneObject& player, ScreenControls& controls);
};

}  // namespace app
