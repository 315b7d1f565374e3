/*
 * Keeps the program's identity and data folder in one process-wide Info that the static methods
 * share. PersistentDataPath works the folder out on first use and caches it; an empty cached path
 * means it must be worked out, so SetProduct and SetPlatformDataFolder clear it unless an override
 * is in force. Set the product before the first lookup, or the folder may be created under the
 * default name.
 */
#include "engine/device/AppInfo.h"

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace {
struct Info {
  std::string productName = "Game";
  std::string version = "0.0.0";
  std::filesystem::path dataPath;
  bool overridden = false;
  AppInfo::PlatformDataFolder platformFolder = nullptr;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Info& State() {
  static Info info;
  return info;
}

std::filesystem::path PlatformDataPath(const std::string& productName) {
  if (State().platformFolder) {
    if (std::filesystem::path path = State().platformFolder(productName); !path.empty()) return path;
  }
  // No platform rule, or it could not make its folder (no HOME, read-only): the XDG rule.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / productName;
  // A variable set to nothing counts as unset; otherwise the result would be a path relative to
  // the working folder.
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / productName;
  }
  return {};
}
}  // namespace

void AppInfo::SetProduct(std::string productName, std::string version) {
  State().productName = std::move(productName);
  State().version = std::move(version);
  if (!State().overridden) State().dataPath.clear();
}

const std::string& AppInfo::ProductName() { return State().productName; }
const std::string& AppInfo::Version() { return State().version; }

// Android is tested by name because its builds would otherwise fall through to the Linux branch.
RuntimePlatform AppInfo::Platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::ANDROID;
#elif defined(_WIN32)
  return RuntimePlatform::WINDOWS;
#elif defined(__APPLE__)
  return RuntimePlatform::MAC_OS;
#else
  return RuntimePlatform::LINUX;
#endif
}

std::string AppInfo::PlatformName() {
  switch (Platform()) {
    case RuntimePlatform::LINUX: return "Linux";
    case RuntimePlatform::WINDOWS: return "Windows";
    case RuntimePlatform::MAC_OS: return "macOS";
    case RuntimePlatform::ANDROID: return "Android";
    case RuntimePlatform::IOS: return "iOS";
  }
  return "Unknown";
}

const std::filesystem::path& AppInfo::PersistentDataPath() {
  Info& info = State();
  if (info.dataPath.empty()) {
    info.dataPath = PlatformDataPath(info.productName);
    std::error_code error;
    if (!info.dataPath.empty()) std::filesystem::create_directories(info.dataPath, error);
    // The path stays cached and is still returned after a failure, so later calls do not try to
    // create the folder again.
    if (error) Log::Error("AppInfo: cannot create the data folder " + info.dataPath.string() + ": " + error.message());
  }
  // This refers to the shared cache, so a later setter or reset changes what the caller sees; copy
  // it to keep it.
  return info.dataPath;
}

void AppInfo::SetPersistentDataPath(const std::filesystem::path& folder) {
  State().dataPath = folder;
  State().overridden = true;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Log::Error("AppInfo: cannot create the data folder " + folder.string() + ": " + error.message());
}

void AppInfo::SetPlatformDataFolder(PlatformDataFolder folder) {
  State().platformFolder = folder;
  if (!State().overridden) State().dataPath.clear();
}

void AppInfo::ResetPersistentDataPath() {
  State().dataPath.clear();
  State().overridden = false;
}

}  // namespace engine
