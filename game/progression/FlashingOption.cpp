#include "game/progression/FlashingOption.h"

#include "game/progression/OptionsManager.h"

namespace game {

bool FlashingOption::IsFlashingReduced() { return OptionsManager::GetBooleanOption(PLAYER_PREF_REDUCE_FLASHING_OPTION); }

void FlashingOption::ToggleReducedFlashing() {
  OptionsManager::SaveBooleanOption(PLAYER_PREF_REDUCE_FLASHING_OPTION, !IsFlashingReduced());
}

bool FlashingOption::MayChange(double lastChange, double now) {
  // A little slack, so that 20 frames of 1/60 s summed in floating point count as the third of a second they are.
  constexpr double SLACK = 1e-6;
  return now - lastChange + SLACK >= MIN_SECONDS_BETWEEN_CHANGES || !IsFlashingReduced();
}

}  // namespace game
