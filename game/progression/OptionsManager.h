#pragma once
// The player's yes/no options that belong to the device rather than to the progress (sound muted,
// vibration off), kept in the device preferences as the integers 1 and 0; a missing key reads as no.
// The tutorial's flag lives in the same store but only its presence counts, and the tutorial tests
// it itself. The engine's preferences write each change at once, crash-safely.
#include <string>

namespace game {

class OptionsManager {
public:
  static void SaveBooleanOption(const std::string& playerPrefKey, bool optionState);  // stores 1 or 0
  static bool GetBooleanOption(const std::string& playerPrefKey);  // false when missing, else stored != 0
};

}  // namespace game
