#pragma once
// What the running program is and where it keeps its files: product name and version (set by the
// product at start-up), the platform, and the persistent data directory (the per-user folder the
// platform gives, unless overridden, for example by a --data-dir option). The platform's folder is
// the front end's to say (SetPlatformDataFolder); without one, or where it finds none, the XDG rule:
// $XDG_DATA_HOME/<product>, else ~/.local/share/<product>.
#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform { LINUX, WINDOWS, MAC_OS, ANDROID, IOS };

class AppInfo {
public:
  using PlatformDataFolder = std::filesystem::path (*)(const std::string& productName);  // empty: none

  static void SetProduct(std::string productName, std::string version);
  static const std::string& ProductName();
  static const std::string& Version();
  static RuntimePlatform Platform();
  static std::string PlatformName();
  static bool IsEditor() { return false; }  // the game never runs inside an authoring tool here

  // The folder for saves and preferences; created on first use. Empty path if none can be had.
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& folder);  // override (created if missing)
  static void ResetPersistentDataPath();                                   // back to the platform's folder
  static void SetPlatformDataFolder(PlatformDataFolder folder);            // nullptr: the XDG rule only
};

}  // namespace engine
