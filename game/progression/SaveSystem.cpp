#include "game/progression/SaveSystem.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/UtcTimestamp.h"
#include "engine/log/Log.h"
#include "game/progression/Gzip.h"
#include "game/progression/SaveDocument.h"
#include "game/progression/SaveError.h"

namespace game {

std::filesystem::path SaveSystem::GetSavePath() { return engine::AppInfo::PersistentDataPath() / SAVE_FILENAME; }

bool SaveSystem::HasSave() {
  std::error_code error;
  return std::filesystem::exists(GetSavePath(), error);
}

void SaveSystem::Save(const GameState& gameState, bool useObfuscation) {
  const std::string bytes = useObfuscation ? ObfuscateSerialize(gameState) : RawSerialize(gameState);
  std::string error;
  if (!engine::AtomicFile::Write(GetSavePath(), bytes, &error)) {
    throw SaveError("SaveSystem: the save was not written (" + error + "); the previous file is unchanged");
  }
}

GameState SaveSystem::Load(bool useObfuscation) {
  const std::filesystem::path path = GetSavePath();
  std::ifstream file(path, std::ios::binary);
  if (!file) throw SaveError("SaveSystem: " + path.string() + " cannot be opened");
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) throw SaveError("SaveSystem: " + path.string() + " cannot be read");
  try {
    return Deserialize(bytes.str(), useObfuscation);
  } catch (const SaveError& error) {
    throw SaveError("SaveSystem: " + path.string() + " reads in neither form: " + error.what());
  }
}

SaveSystem::LoadResult SaveSystem::TryLoad(bool useObfuscation) {
  LoadResult result;
  if (!HasSave()) return result;
  try {
    result.m_gameState = Load(useObfuscation);
    result.m_status = LoadStatus::LOADED;
  } catch (const SaveError& error) {
    result.m_status = LoadStatus::UNREADABLE;
    result.m_error = error.what();
  }
  return result;
}

std::filesystem::path SaveSystem::MoveAside(std::string_view reason) {
  const std::filesystem::path path = GetSavePath();
  const std::string stem = path.string() + ".unreadable-" + engine::UtcTimestamp();
  std::filesystem::path aside = stem;
  std::error_code error;
  // Two moves within one second must not overwrite the first.
  for (int copy = 2; std::filesystem::exists(aside, error); ++copy) aside = stem + "-" + std::to_string(copy);
  std::filesystem::rename(path, aside, error);
  if (error) throw SaveError("SaveSystem: cannot move " + path.string() + " aside: " + error.message());
  engine::Log::Error("SaveSystem: moved the unreadable save file to " + aside.string() + " (" + std::string(reason) +
                     ")");
  return aside;
}

std::string SaveSystem::RawSerialize(const GameState& gameState) { return SaveDocument::Write(gameState); }

std::string SaveSystem::ObfuscateSerialize(const GameState& gameState) {
  return Gzip::Compress(SaveDocument::Write(gameState));
}

GameState SaveSystem::RawDeserialize(std::string_view fileBytes) {
  try {
    return SaveDocument::Read(fileBytes);
  } catch (const SaveError& error) {
    throw SaveError(std::string("plain form: ") + error.what());
  }
}

GameState SaveSystem::ObfucateDeserialize(std::string_view fileBytes) {
  try {
    return SaveDocument::Read(Gzip::Decompress(fileBytes));
  } catch (const SaveError& error) {
    throw SaveError(std::string("compressed form: ") + error.what());
  }
}

GameState SaveSystem::Deserialize(std::string_view fileBytes, bool useObfuscation) {
  auto first = useObfuscation ? ObfucateDeserialize : RawDeserialize;
  auto second = useObfuscation ? RawDeserialize : ObfucateDeserialize;
  std::string firstError;
  try {
    return first(fileBytes);
  } catch (const SaveError& error) {
    firstError = error.what();
  }
  try {
    return second(fileBytes);
  } catch (const SaveError& error) {
    throw SaveError(firstError + "; " + error.what());
  }
}

}  // namespace game
