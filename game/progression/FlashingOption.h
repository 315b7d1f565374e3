#pragma once
// The player's comfort option "Reduce flashing", kept in the device preference "ReduceFlashing"
// (1 or 0; a missing key, or a value that is no integer, reads as off). With it on, nothing on the
// screen changes its visibility or its colour more often than three times a second: every effect
// that blinks or flashes (the invincibility blink, the colour flash, the fire effect) asks MayChange
// before each change and holds its look until it may. Without it every change is allowed at once,
// so the effects are exactly as authored. Static, like OptionsManager; read on the main thread.
#include <string>

namespace game {

class FlashingOption {
public:
  // A static string: asking for the option builds no key, so a blinking frame allocates nothing.
  static inline const std::string PLAYER_PREF_REDUCE_FLASHING_OPTION = "ReduceFlashing";
  // Real seconds between two changes of one effect with the option on: 3 changes a second at most.
  static constexpr double MIN_SECONDS_BETWEEN_CHANGES = 1.0 / 3.0;

  static bool IsFlashingReduced();      // the stored option
  static void ToggleReducedFlashing();  // flips the stored option
  // Whether an effect whose last change came at `lastChange` may change at `now` (real seconds of
  // the scene): always without the option.
  static bool MayChange(double lastChange, double now);
};

}  // namespace game
