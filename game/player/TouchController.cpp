#include "game/player/TouchController.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace game {

void TouchController::UpdateInputs() {
  const engine::Input* input = engine::Input::Of(GetScene());
  // Without a touch there is nothing to read: the pointer test (a walk of the UI) waits for one.
  if (!input || input->TouchCount() == 0 || IsInputOverUI(FIRST_TOUCH_ID)) return;
  const float now = static_cast<float>(GetTime().GameTime());
  const engine::Touch touch = input->GetTouch(0);

  if (touch.phase == engine::TouchPhase::BEGAN) {
    touchStartWorldPosition = touch.position;
    startTime = now;
  }
  if (touch.phase == engine::TouchPhase::ENDED) {
    if (now - startTime > MAX_SWIPE_TIME) return;
    const engine::Vector2 end = touch.position;
    Release({end.x, end.y, 0.0f});
    if (engine::Vector2::Distance(touchStartWorldPosition, end) < MIN_SWIPE_DISTANCE) {
      Tap({touchStartWorldPosition.x, touchStartWorldPosition.y, 0.0f});
    } else {
      const engine::Vector2 swipe = end - touchStartWorldPosition;
      Swipe({swipe.x, swipe.y, 0.0f});
    }
  }
}

}  // namespace game
