#pragma once
// The tutorial overlay on the in-game canvas: the two black bands, the background and instruction
// shown while the game is frozen for the tutorial, and the finished message with its animator (a
// "Slide" state fired by the trigger of that name). Nothing on it takes the pointer: the tap that
// ends the tutorial must reach the controllers.
#include "app/scene/Screens.h"
#include "app/scene/WidgetTreeBuilder.h"

namespace app {

class SceneAssets;

class TutorialScreenBuilder {
public:
  static constexpr float SLIDE_SECONDS = 0.6f;  // the finished message's slide

  static ScreenObjects Build(engine::SceneObject& canvas, const Screens& screens, SceneAssets& assets);
};

}  // namespace app
