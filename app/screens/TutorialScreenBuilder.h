#pragma once
// The tutorial overlay on the in-game canvas: the two black bands, the background and instruction
// shown while the game is frozen for the tutorial, and the finished message with its animator (a
// "Slide" state fired by the trigger of that name: the message slides in, stays, and slides away). Nothing on it takes the pointer: the tap that
// ends the tutorial must reach the controllers.
#include "app/content/Screens.h"
#include "app/screens/WidgetTreeBuilder.h"

namespace app {

class SceneAssets;

class TutorialScreenBuilder {
public:
  static constexpr float SLIDE_SECONDS = 0.6f;  // the finished message's slide, in and out
  static constexpr float HOLD_SECONDS = 2.5f;   // and how long it stays in the middle

  static ScreenObjects Build(engine::SceneObject& canvas, const Screens& screens, SceneAssets& assets);
};

}  // namespace app
