#pragma once
// The in-game HUD on the in-game canvas: the UIManager relay and the displays of the scoring row's
// text, the score, the combo count and gauge, the multiplier with its cross, the spare health with
// its icon, the fire effect, the perfect indicator and the in-run distance (TimeElapsed x the road's
// speed, two decimals in the device's culture). Nothing on it takes the pointer, so a tap anywhere
// during a run reaches the player.
#include "app/content/Screens.h"
#include "app/screens/WidgetTreeBuilder.h"

namespace app {

class HudBuilder {
public:
  // `distancePerSecond`: world units the road moves per second of run time.
  static ScreenObjects Build(engine::SceneObject& canvas, const Screens& screens, float distancePerSecond);
};

}  // namespace app
