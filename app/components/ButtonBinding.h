#pragma once
// Binds an authored button of a screen: the click's action (a persistent listener, run before any
// subscriber) and its click-sound feedback kind (a UIButtonFeedback on the button's object, which the
// sound map hears). Every button of the screens is bound through here, so none lacks its sound.
#include <functional>

#include "game/ui/menus/UIButtonFeedback.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace app {

class ButtonBinding {
public:
  using Feedback = game::UIButtonFeedback::FeedbackType;

  // `object` carries the Button (a "button" node); returns it.
  static engine::Button& Bind(engine::SceneObject& object, Feedback feedback, std::function<void()> action);
};

}  // namespace app
