/*
 * Asks the scene's input system whether the given pointer is over the user interface.
 */
#include "game/player/Controller.h"

#include "engine/input/Input.h"

namespace game {

bool Controller::IsInputOverUI(int cursorID) const {
  const engine::Input* input = engine::Input::Of(GetScene());
  return input && input->IsPointerOverUI(cursorID);
}

}  // namespace game
