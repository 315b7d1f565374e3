#pragma once
// The game-over screen on its canvas: the run's score beside the best, or the new best alone, the
// distance, the currency gained (GameoverUIBrain), the rewarded-advert button (AdsMultiplierButton:
// a tap shows the video, which pays the run's currency once more) and the replay button (GeneralEventsSender::Replay), inert for a second after the screen shows so that a
// tap meant for the run does not leave the screen at once.
#include "app/content/Screens.h"
#include "app/screens/WidgetTreeBuilder.h"

namespace game {
class AdsMultiplierButton;
class GeneralEventsSender;
}  // namespace game

namespace app {

struct ScreenControls;

class GameOverScreenBuilder {
public:
  // Returns the advert button's component.
  static game::AdsMultiplierButton& Build(engine::SceneObject& canvas, const Screens& screens,
                                          game::GeneralEventsSender& sender, ScreenControls& controls);
};

}  // namespace app
