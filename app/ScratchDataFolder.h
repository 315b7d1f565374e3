#pragma once
// A scratch copy of the data folder's save and preferences, for a replay and for the bot that plays
// where no display is: watching a replay never spends the player's currency again, and a bot nobody
// asked for never plays into the player's save; neither writes the user's files. Once made, the
// program's data folder is the copy until the object goes; then the copy is removed and the user's
// folder is the data folder again.
#include <filesystem>

namespace app {

class ScratchDataFolder {
public:
  ScratchDataFolder() = default;
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  bool Make();  // copies the user's save and preferences and switches to the copy; false: it cannot
  const std::filesystem::path& User() const { return m_user; }  // the user's data folder, left as it is

private:
  std::filesystem::path m_folder;  // empty until made
  std::filesystem::path m_user;
};

}  // namespace app
