/*
 * Renames a file to a time-stamped name beside it, trying numbered names until one is free or the
 * rename fails for another reason.
 */
#include "engine/device/FileAside.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/device/UtcTimestamp.h"

namespace engine {

std::optional<std::filesystem::path> FileAside::Move(const std::filesystem::path& file, std::string_view label,
                                                     std::string* error) {
  const std::string stem = file.string() + "." + std::string(label) + "-" + UtcTimestamp();
  std::string aside = stem;
  // RENAME_NOREPLACE: a name taken meanwhile (another process) is never overwritten either.
  for (int copy = 2;; ++copy) {
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    // Only a taken name is worth another try; the bound on the copies keeps the loop finite, and
    // errno then still says EEXIST.
    if (errno != EEXIST || copy > 10000) break;
    aside = stem + "-" + std::to_string(copy);
  }
  if (error) *error = std::strerror(errno);
  return std::nullopt;
}

}  // namespace engine
