#pragma once
// Writes the game's number forms into a label in the device's current culture: the general form of a
// float, the integer form (with an optional fixed prefix and suffix, "+ 40", "47 FPS") and the fixed
// forms "F0"/"F2". Formats into one reused scratch buffer and lets the label reuse its own, so the
// displays that change every frame or on every kill allocate nothing once warm. Main thread only.
// A null label (an authored reference left blank) is ignored.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Label.h"

namespace game {

class NumberText {
public:
  static void ShowGeneral(engine::Label* label, float value);
  static void ShowInteger(engine::Label* label, std::int32_t value, std::string_view prefix = {},
                          std::string_view suffix = {});
  static void ShowFixed(engine::Label* label, float value, int decimals);  // decimals: 0 ("F0") or 2 ("F2")

private:
  static std::string& Scratch();
};

}  // namespace game
