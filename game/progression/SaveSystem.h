#pragma once
// Writes the game state to "config.yox" in the persistent data folder and reads it back, gzip-
// compressed (useObfuscation) or as plain XML. Loading tries the chosen form first and the other
// second, so a file of either form loads under either setting. Every save replaces the file
// crash-safely: an interrupted save leaves the old file or the new one, never a torn one.
// Stateless; main thread only.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/progression/GameState.h"

namespace game {

class SaveSystem {
public:
  static constexpr const char* SAVE_FILENAME = "config.yox";
  // The file in either form, and the plain document inside a compressed one: a save is a few
  // kilobytes. Nothing larger is read, and nothing larger is written.
  static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

  enum class LoadStatus {
    NO_FILE,     // nothing at the save path: make a new save
    LOADED,      // m_gameState holds the file's record
    UNREADABLE,  // the file reads in neither form (m_error says why): move it aside, then make a new save
    REFUSED,     // the file may not be read (permission) or the system failed: not damage; keep it, save nothing
  };
  struct LoadResult {
    LoadStatus m_status = LoadStatus::NO_FILE;
    GameState m_gameState;
    std::string m_error;
  };

  static std::filesystem::path GetSavePath();  // persistent data folder / "config.yox"
  static bool HasSave();                       // existence only: an empty file counts
  // Throws SaveError, also for a record whose document would exceed MAX_FILE_BYTES.
  static void Save(const GameState& gameState, bool useObfuscation = true);
  static GameState Load(bool useObfuscation = true);                       // throws SaveError
  static LoadResult TryLoad(bool useObfuscation = true);                   // never throws SaveError
  // Why the save may not be read at all (permission, a failing system), as TryLoad would say it,
  // without reading the record: a check before play that logs nothing. None when it may be read.
  static std::optional<std::string> RefusalReason();
  // Renames the save to "config.yox.unreadable-<UTC time>" (never over another file), logs it as an
  // error with the reason, and returns the new path. Throws SaveError when the rename fails.
  static std::filesystem::path MoveAside(std::string_view reason);

  // The two forms as bytes; Deserialize tries the chosen form first, the other second.
  static std::string RawSerialize(const GameState& gameState);
  static std::string ObfuscateSerialize(const GameState& gameState);  // throws SaveError past the read cap
  static GameState RawDeserialize(std::string_view fileBytes);       // throws SaveError
  static GameState ObfucateDeserialize(std::string_view fileBytes);  // throws SaveError
  static GameState Deserialize(std::string_view fileBytes, bool useObfuscation);  // throws SaveError
};

}  // namespace game
