/*
 * Gives a button its click action and feedback kind in one call, and throws when the object has no
 * Button, before anything is added.
 */
#include "app/components/ButtonBinding.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace app {

engine::Button& ButtonBinding::Bind(engine::SceneObject& object, Feedback feedback, std::function<void()> action) {
  auto* button = object.GetComponent<engine::Button>();
  if (!button) throw std::logic_error("\"" + object.GetName() + "\" is bound as a button but has no Button");
  // An empty action adds no listener, but the button still gets its feedback.
  if (action) button->AddPersistentListener(std::move(action));
  object.AddComponent<game::UIButtonFeedback>().m_feedbackType = feedback;
  return *button;
}

}  // namespace app
