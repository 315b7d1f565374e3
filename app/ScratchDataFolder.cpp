/*
 * Make fills a fresh temporary folder and only then points AppInfo at it; the destructor undoes
 * both, with m_folder telling whether there is anything to undo.
 */
#include "app/ScratchDataFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "game/progression/SaveSystem.h"

namespace app {

namespace fs = std::filesystem;

bool ScratchDataFolder::Make() {
  m_user = engine::AppInfo::PersistentDataPath();
  std::string name = (fs::temp_directory_path() / "bladewood-replay-XXXXXX").string();
  if (!::mkdtemp(name.data())) return false;
  // Set before the copying, so that the destructor also removes a half-filled folder.
  m_folder = name;
  for (const char* file : {game::SaveSystem::SAVE_FILENAME, engine::Preferences::FILE_NAME}) {
    std::error_code error;
    // A missing file is no failure: the copy simply starts without it.
    if (!fs::is_regular_file(m_user / file, error)) continue;
    if (!fs::copy_file(m_user / file, m_folder / file, error)) return false;
  }
  engine::AppInfo::SetPersistentDataPath(m_folder);
  return true;
}

ScratchDataFolder::~ScratchDataFolder() {
  if (m_folder.empty()) return;
  engine::AppInfo::SetPersistentDataPath(m_user);
  std::error_code error;
  // The error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(m_folder, error);
}

}  // namespace app
