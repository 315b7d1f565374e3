#pragma once
// Sets a file aside under a free name beside it, "<file>.<label>-<UTC time>", then "-2", "-3"... when
// that name is taken (two moves in one second), so a copy kept earlier is never overwritten. Used
// for damaged saves and preferences and for the save a reset replaces.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileAside {
public:
  // Returns the new path, or nothing (with `error` filled) when the rename failed.
  static std::optional<std::filesystem::path> Move(const std::filesystem::path& file, std::string_view label,
                                                   std::string* error);
};

}  // namespace engine
