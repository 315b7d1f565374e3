#include "game/debug/FPSDisplay.h"

#include <cmath>

#include "engine/time/Time.h"
#include "game/core/Numbers.h"
#include "game/core/NumberText.h"

namespace game {

void FPSDisplay::OnFrame() {
  const float step = GetTime().UnscaledDeltaTime();
  // A frame without a real step (none measured yet) would divide by zero: it shows 0 instead.
  current = step > 0.0f ? std::floor(1.0f / step) : 0.0f;
  avgFrameRate = TruncateToInt32(current);
  NumberText::ShowInteger(display_Text.Get(), avgFrameRate, {}, " FPS");
}

}  // namespace game
