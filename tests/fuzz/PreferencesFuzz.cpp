// Feeds any bytes to the preferences as their file. A file is readable when it is a JSON object
// of 32-bit whole numbers and texts: then every value reads as written, and the preferences write
// back a file that reads to the same values. Any other file is moved aside unchanged, and the
// preferences start empty.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/Preferences.h"
#include "support/FuzzChecks.h"
#include "support/ScratchFolder.h"

namespace {

using fuzz::FuzzChecks;
using Values = std::map<std::string, std::variant<int, std::string>>;

// What the file holds, read independently of the preferences; nothing when it is not readable.
// A value that is not a 32-bit whole number or a text is dropped alone: the rest is kept.
std::optional<Values> Expected(std::string_view bytes) {
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) continue;  // a bad value is dropped alone
      values[key] = static_cast<int>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
      const std::int64_t whole = value.get<std::int64_t>();
      if (whole < INT_MIN || whole > INT_MAX) continue;  // a bad value is dropped alone
      values[key] = static_cast<int>(whole);
    } else if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else {
      continue;  // a bad value is dropped alone
    }
  }
  return values;
}

void RequireValues(const engine::Preferences& preferences, const Values& values, const char* when) {
  for (const auto& [key, value] : values) {
    FuzzChecks::Require(preferences.HasKey(key), std::string(when) + ": every key of the file is kept");
    if (const int* whole = std::get_if<int>(&value)) {
      FuzzChecks::Require(preferences.GetInt(key, ~*whole) == *whole, std::string(when) + ": \"" + key +
                                                                           "\" reads as " + std::to_string(*whole));
    } else {
      FuzzChecks::Require(preferences.GetString(key, "~") == std::get<std::string>(value),
                          std::string(when) + ": the text of \"" + key + "\" reads as written");
    }
  }
}

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> aside;
  const std::string prefix = std::string(engine::Preferences::FILE_NAME) + ".unreadable-";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) aside.push_back(entry.path());
  }
  return aside;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder = [] {
    FuzzChecks::SilenceLog();
    return fuzz::ScratchFolder();
  }();
  folder.Clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = folder.Write(engine::Preferences::FILE_NAME, bytes);
  const std::optional<Values> expected = Expected(bytes);

  engine::Preferences preferences(file);
  const std::vector<std::filesystem::path> aside = MovedAside(folder.Path());
  if (!expected) {
    FuzzChecks::Require(aside.size() == 1 && fuzz::ScratchFolder::Read(aside.front()) == bytes,
                        "an unreadable file is moved aside unchanged");
    FuzzChecks::Require(!std::filesystem::exists(file), "an unreadable file leaves its place");
    FuzzChecks::Require(preferences.Save() && fuzz::ScratchFolder::Read(file) == "{}\n",
                        "after an unreadable file the preferences start empty");
    return 0;
  }
  FuzzChecks::Require(aside.empty(), "a readable file stays in place");
  RequireValues(preferences, *expected, "read");
  FuzzChecks::Require(preferences.Save(), "the preferences are written back");
  const engine::Preferences reopened(file);
  FuzzChecks::Require(MovedAside(folder.Path()).empty(), "the written file is readable");
  RequireValues(reopened, *expected, "written back and read again");
  return 0;
}
