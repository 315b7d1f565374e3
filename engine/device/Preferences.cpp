/*
 * Keeps integers and texts by key in memory and mirrors them in a JSON file. The constructor loads
 * the file; after that, reads are served from memory and a change rewrites the whole file through
 * AtomicFile. A file that cannot be understood is moved aside before anything new is written. If
 * that move fails, or the file could not be opened or read, saving is turned off for this object
 * so that the file on disk survives.
 */
#include "engine/device/Preferences.h"

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/FileAside.h"
#include "engine/device/InputFile.h"
#include "engine/log/Log.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : m_file(std::move(file)) { LoadFile(); }

// A change of data folder destroys the old object, so a reference kept from an earlier call is
// then no longer valid. Callers should ask again instead of storing it.
Preferences& Preferences::Device() {
  // Asked on every tap (has the tutorial been played?): reopen only when the data folder changed,
  // so that the common call builds no path and allocates nothing.
  static std::unique_ptr<Preferences> device;
  static std::filesystem::path folder;
  const std::filesystem::path& current = AppInfo::PersistentDataPath();
  if (!device || current.native() != folder.native()) {
    folder = current;
    device = std::make_unique<Preferences>(current / FILE_NAME);
  }
  return *device;
}

// A missing file is the normal first start: the values are empty and saving stays on. A file that
// is too large, not a regular file or not a JSON object goes on to the move at the end.
void Preferences::LoadFile() {
  const InputFile::Result file = InputFile::Read(m_file, MAX_FILE_BYTES);
  if (file.status == InputFile::Status::MISSING) return;
  if (file.status == InputFile::Status::DENIED || file.status == InputFile::Status::FAILED) {
    // Not damage: the file stays as it is, and nothing replaces it in this session.
    m_writable = false;
    Log::Error("Preferences: " + file.error + "; the preferences start empty and are not saved in this session");
    return;
  }
  std::string problem = file.error;
  if (file.status == InputFile::Status::READ) {
    try {
      const nlohmann::json document = nlohmann::json::parse(file.bytes);
      if (!document.is_object()) throw std::runtime_error("the top level is not an object");
      for (const auto& [key, value] : document.items()) {
        // A whole number past the signed 64-bit range is kept unsigned: read as signed it would wrap
        // (18446744073709551615 would read as -1).
        constexpr long long MIN = std::numeric_limits<int>::min();
        constexpr long long MAX = std::numeric_limits<int>::max();
        // The parser stores non-negative whole numbers as unsigned, so they need only the upper
        // check. 2147483647 is kept and 2147483648 is dropped, while negative numbers take the
        // second branch, down to -2147483648. A number such as 1.0 is a floating-point value and
        // is dropped too. A dropped value also disappears from the file at the next save.
        const bool isInt = value.is_number_unsigned()
                               ? value.get<unsigned long long>() <= static_cast<unsigned long long>(MAX)
                               : value.is_number_integer() && value.get<long long>() >= MIN && value.get<long long>() <= MAX;
        if (isInt) {
          m_values[key] = value.get<int>();
        } else if (value.is_string()) {
          m_values[key] = value.get<std::string>();
        } else {
          // One bad value costs only itself: the others (the tutorial's flag...) are kept.
          Log::Error("Preferences: " + m_file.string() + ": the value of \"" + key +
                     "\" is neither a 32-bit integer nor a text; it is dropped");
        }
      }
      return;
    } catch (const std::exception& exception) {
      // Parse errors and the top-level check above both arrive here. An empty file is one such
      // case, since it is not valid JSON.
      problem = exception.what();
    }
  }
  // Ensures an empty start, even if the exception came after some values had been stored.
  m_values.clear();
  std::string moveError;
  const std::optional<std::filesystem::path> aside = FileAside::Move(m_file, "unreadable", &moveError);
  if (!aside) {
    m_writable = false;  // writing would replace the only copy of the unreadable file
    Log::Error("Preferences: " + m_file.string() + " cannot be read (" + problem + ") nor moved aside (" + moveError +
               "); the preferences start empty and are not saved in this session");
    return;
  }
  Log::Error("Preferences: " + m_file.string() + " cannot be read (" + problem + "); it was moved to " +
             aside->string() + " and the preferences start empty");
}

bool Preferences::HasKey(const std::string& key) const { return m_values.count(key) != 0; }

// A key that holds a text gives the default here, although HasKey reports it as present. GetString
// treats an integer the same way.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
  auto found = m_values.find(key);
  if (found == m_values.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto found = m_values.find(key);
  if (found == m_values.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

// Replaces an earlier value of either type. The new value stays in memory even when the save
// fails, and the caller is not told; the failure is only logged.
void Preferences::SetInt(const std::string& key, int value) {
  m_values[key] = value;
  Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  m_values[key] = value;
  Save();
}

void Preferences::DeleteKey(const std::string& key) {
  // Deleting a key that is not there changes nothing, so the file is not rewritten.
  if (m_values.erase(key) != 0) Save();
}

// The file is kept and rewritten as an empty object.
void Preferences::DeleteAll() {
  m_values.clear();
  Save();
}

bool Preferences::Save() const {
  if (!m_writable) return false;  // reported when the file was read
  nlohmann::json document = nlohmann::json::object();
  for (const auto& entry : m_values) {
    const std::string& key = entry.first;
    // Stores the value with the type it holds, so an integer is written as a JSON number and a
    // text as a JSON string, the two forms LoadFile accepts.
    std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
  }
  std::string error;
  std::error_code folderError;
  // The folder error is not examined here: without the folder, AtomicFile cannot create its
  // temporary file, and that failure is the one logged.
  if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), folderError);
  if (!AtomicFile::Write(m_file, document.dump(2) + "\n", &error)) {
    Log::Error("Preferences: the preferences could not be saved (" + error + ")");
    return false;
  }
  return true;
}

}  // namespace engine
