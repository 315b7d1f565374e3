#pragma once
// Device preferences: small integer and text values by key, kept in "<data dir>/preferences.json".
// Every change is written at once, crash-safely (temporary file, flush, rename). A file that cannot
// be read is moved aside as "preferences.json.unreadable-<UTC time>" (then "-2", "-3"...), reported
// in the log, and the preferences start empty; a file that cannot be moved aside, or may not be read,
// is never written over: the session keeps its preferences in memory only. One bad value is dropped
// alone, and logged. Nothing is overwritten silently.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
public:
  static constexpr const char* FILE_NAME = "preferences.json";
  static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;  // a few keys; nothing larger is read

  explicit Preferences(std::filesystem::path file);  // loads the file if it exists

  // The device's preferences, in AppInfo::PersistentDataPath(); reopened when that folder changes.
  static Preferences& Device();

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;  // default when absent or text
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::filesystem::path& File() const { return m_file; }
  bool Save() const;  // returns false (and logs) when the file cannot be written
  bool Writable() const { return m_writable; }  // false when the file found may not be replaced

private:
  void LoadFile();

  std::filesystem::path m_file;
  std::map<std::string, std::variant<int, std::string>> m_values;
  bool m_writable = true;
};

}  // namespace engine
