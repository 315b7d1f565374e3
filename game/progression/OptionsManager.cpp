#include "game/progression/OptionsManager.h"

#include "engine/device/Preferences.h"

namespace game {

void OptionsManager::SaveBooleanOption(const std::string& playerPrefKey, bool optionState) {
  engine::Preferences::Device().SetInt(playerPrefKey, optionState ? 1 : 0);
}

bool OptionsManager::GetBooleanOption(const std::string& playerPrefKey) {
  // A text stored under the key is no integer and reads as the default 0, like a missing key.
  return engine::Preferences::Device().GetInt(playerPrefKey, 0) != 0;
}

}  // namespace game
