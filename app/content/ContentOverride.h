#pragma once
// One value of a data file replaced from the command line, `--set FILE:/json/pointer=VALUE`: the file
// is one of the data files by name (enemies.json), the pointer names a field that is in it (RFC 6901:
// "~1" for a "/" in a key, "~0" for a "~"; it ends at the first "="), and the value is JSON (3.5,
// true, "text" with its quotes, [1, 2, 3]). The value replaces the field in the parsed document
// before the readers check it, so a bad one is refused as the same value in the file would be.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

class ContentOverride {
public:
  static constexpr const char* OPTION = "--set";

  // The override `text` writes, or nullopt with the reason in `error` (the form, a file that is no
  // data file, a pointer that is no JSON pointer, a value that is no JSON).
  static std::optional<ContentOverride> Parse(std::string_view text, std::string* error);

  const std::string& File() const { return m_file; }
  const std::string& Pointer() const { return m_pointer; }
  const nlohmann::json& Value() const { return m_value; }
  std::string Text() const;  // FILE:POINTER=VALUE, the value as compact JSON

  // Replaces the field in `document`, the parsed text of the file, which errors name `fileName`.
  // A pointer naming nothing is a DataError at the part of the pointer that names nothing, with the
  // nearest key of that object (or the length of that list).
  void ApplyTo(nlohmann::json& document, const std::string& fileName) const;
  // Whether a fault at `path` of the file concerns the value set: the field itself, a part of the
  // value, or the object or list that holds it.
  bool Concerns(const std::string& path) const;
  // Each override of `file` (by name) applied in the order given.
  static void ApplyAll(const std::vector<ContentOverride>& overrides, const std::string& file, nlohmann::json& document,
                       const std::string& fileName);

private:
  std::string m_file;
  std::string m_pointer;
  std::vector<std::string> m_tokens;  // the pointer's keys and indices, unescaped
  nlohmann::json m_value;
};

}  // namespace app
