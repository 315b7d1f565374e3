#include "engine/device/Preferences.h"

#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/UtcTimestamp.h"
#include "engine/log/Log.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : m_file(std::move(file)) { LoadFile(); }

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

void Preferences::LoadFile() {
  std::error_code error;
  if (!std::filesystem::exists(m_file, error)) return;

  std::ifstream in(m_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  try {
    const nlohmann::json document = nlohmann::json::parse(text.str());
    if (!document.is_object()) throw std::runtime_error("the top level is not an object");
    for (const auto& [key, value] : document.items()) {
      if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
          value.get<long long>() <= std::numeric_limits<int>::max()) {
        m_values[key] = value.get<int>();
      } else if (value.is_string()) {
        m_values[key] = value.get<std::string>();
      } else {
        throw std::runtime_error("the value of \"" + key + "\" is neither a 32-bit integer nor a text");
      }
    }
    return;
  } catch (const std::exception& exception) {
    problem = exception.what();
  }
  m_values.clear();
  std::filesystem::path aside = m_file;
  aside += ".unreadable-" + UtcTimestamp();
  std::filesystem::rename(m_file, aside, error);
  Log::Error("Preferences: " + m_file.string() + " cannot be read (" + problem + "); it was moved to " +
             aside.string() + (error ? " (the move failed: " + error.message() + ")" : "") +
             " and the preferences start empty");
}

bool Preferences::HasKey(const std::string& key) const { return m_values.count(key) != 0; }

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

void Preferences::SetInt(const std::string& key, int value) {
  m_values[key] = value;
  Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  m_values[key] = value;
  Save();
}

void Preferences::DeleteKey(const std::string& key) {
  if (m_values.erase(key) != 0) Save();
}

void Preferences::DeleteAll() {
  m_values.clear();
  Save();
}

bool Preferences::Save() const {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& entry : m_values) {
    const std::string& key = entry.first;
    std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
  }
  std::string error;
  std::error_code folderError;
  if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), folderError);
  if (!AtomicFile::Write(m_file, document.dump(2) + "\n", &error)) {
    Log::Error("Preferences: the preferences could not be saved (" + error + ")");
    return false;
  }
  return true;
}

}  // namespace engine
