/*
 * Turns a game state into the bytes of one save file and back, and sorts a failed read by what the
 * caller may do next. Save builds, measures and optionally compresses the whole document before it
 * touches the disk. Reading runs through TryLoad, which maps the file status to a load status and
 * hands the bytes to Deserialize; Load is the same path with failures thrown. SaveError is what
 * drives the fallback from one form to the other.
 */
#include "game/progression/SaveSystem.h"

#include <optional>

#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/InputFile.h"
#include "engine/device/FileAside.h"
#include "engine/log/Log.h"
#include "game/progression/Gzip.h"
#include "game/progression/SaveDocument.h"
#include "game/progression/SaveError.h"

namespace game {

std::filesystem::path SaveSystem::GetSavePath() { return engine::AppInfo::PersistentDataPath() / SAVE_FILENAME; }

// The error_code overload makes a failed query answer false instead of throwing.
bool SaveSystem::HasSave() {
  std::error_code error;
  return std::filesystem::exists(GetSavePath(), error);
}

namespace {
// The reader caps the document at MAX_FILE_BYTES in either form (and fitting a loaded save to the
// catalogue can grow it): a file the reader would refuse is never written.
std::string FittingDocument(const GameState& gameState) {
  std::string document = SaveDocument::Write(gameState);
  // Measured on the plain text, because a small compressed file can still unpack past the cap.
  // Exactly 1048576 bytes passes; 1048577 throws.
  if (document.size() > SaveSystem::MAX_FILE_BYTES) {
    throw SaveError("SaveSystem: the save would be " + std::to_string(document.size()) + " bytes, more than the " +
                    std::to_string(SaveSystem::MAX_FILE_BYTES) + " a save may hold; the previous file is unchanged");
  }
  return document;
}
}  // namespace

void SaveSystem::Save(const GameState& gameState, bool useObfuscation) {
  const std::string document = FittingDocument(gameState);
  const std::string bytes = useObfuscation ? Gzip::Compress(document) : document;
  std::string error;
  if (!engine::AtomicFile::Write(GetSavePath(), bytes, &error)) {
    throw SaveError("SaveSystem: the save was not written (" + error + "); the previous file is unchanged");
  }
}

GameState SaveSystem::Load(bool useObfuscation) {
  LoadResult loaded = TryLoad(useObfuscation);
  // TryLoad leaves m_error empty for a missing file, so this case needs its own text.
  if (loaded.m_status == LoadStatus::NO_FILE) {
    throw SaveError("SaveSystem: " + GetSavePath().string() + " cannot be opened: it does not exist");
  }
  if (loaded.m_status != LoadStatus::LOADED) throw SaveError(loaded.m_error);
  // A member of a local is not moved implicitly on return; without the move the state would be
  // copied.
  return std::move(loaded.m_gameState);
}

std::optional<std::string> SaveSystem::RefusalReason() {
  using Status = engine::InputFile::Status;
  const engine::InputFile::Result file = engine::InputFile::Read(GetSavePath(), MAX_FILE_BYTES);
  // The same two statuses that TryLoad reports as REFUSED, with the same text, so the two must
  // change together. A missing or oversized file gives none here, although TryLoad would not load
  // it.
  if (file.status == Status::DENIED || file.status == Status::FAILED) return "SaveSystem: " + file.error;
  return std::nullopt;
}

SaveSystem::LoadResult SaveSystem::TryLoad(bool useObfuscation) {
  using Status = engine::InputFile::Status;
  LoadResult result;
  const std::filesystem::path path = GetSavePath();
  engine::InputFile::Result file = engine::InputFile::Read(path, MAX_FILE_BYTES);
  switch (file.status) {
    // The result still holds its defaults: NO_FILE and no error text.
    case Status::MISSING: return result;
    case Status::DENIED:
    case Status::FAILED:
      result.m_status = LoadStatus::REFUSED;
      result.m_error = "SaveSystem: " + file.error;
      return result;
    case Status::NOT_A_FILE:
    case Status::TOO_LARGE:
      result.m_status = LoadStatus::UNREADABLE;
      result.m_error = "SaveSystem: " + file.error;
      return result;
    case Status::READ: break;
  }
  try {
    result.m_gameState = Deserialize(file.bytes, useObfuscation);
    // Set only after Deserialize has returned, so a throw never leaves LOADED behind.
    result.m_status = LoadStatus::LOADED;
  } catch (const SaveError& error) {
    result.m_status = LoadStatus::UNREADABLE;
    result.m_error = "SaveSystem: " + path.string() + " reads in neither form: " + error.what();
  }
  return result;
}

std::filesystem::path SaveSystem::MoveAside(std::string_view reason) {
  const std::filesystem::path path = GetSavePath();
  std::string error;
  const std::optional<std::filesystem::path> aside = engine::FileAside::Move(path, "unreadable", &error);
  // Thrown before the log line, which therefore only reports a move that happened.
  if (!aside) throw SaveError("SaveSystem: cannot move " + path.string() + " aside: " + error);
  engine::Log::Error("SaveSystem: moved the unreadable save file to " + aside->string() + " (" + std::string(reason) +
                     ")");
  return *aside;
}

std::string SaveSystem::RawSerialize(const GameState& gameState) { return SaveDocument::Write(gameState); }

std::string SaveSystem::ObfuscateSerialize(const GameState& gameState) {
  return Gzip::Compress(FittingDocument(gameState));
}

GameState SaveSystem::RawDeserialize(std::string_view fileBytes) {
  try {
    return SaveDocument::Read(fileBytes);
  } catch (const SaveError& error) {
    // The prefix tells the two attempts apart once Deserialize joins their messages.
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
  // The flag picks the order only; both forms are tried before giving up.
  auto first = useObfuscation ? ObfucateDeserialize : RawDeserialize;
  auto second = useObfuscation ? RawDeserialize : ObfucateDeserialize;
  std::string firstError;
  try {
    return first(fileBytes);
  } catch (const SaveError& error) {
    // Copied because the caught error is gone once this handler ends, and the text is needed if
    // the second form fails too.
    firstError = error.what();
  }
  try {
    return second(fileBytes);
  } catch (const SaveError& error) {
    throw SaveError(firstError + "; " + error.what());
  }
}

}  // namespace game
