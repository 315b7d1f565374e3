#pragma once
// SDL's per-user data folder of a product on the running platform (~/.local/share/<product>/ on
// Linux), made if missing: the rule the front end hands to AppInfo. Empty when SDL cannot make it.
#include <filesystem>
#include <string>

namespace engine {

class SdlDataFolder {
public:
  static std::filesystem::path For(const std::string& productName);
};

}  // namespace engine
