/*
 * Builds the error's message, leaving out the path when it is empty.
 */
#include "engine/data/DataError.h"

namespace engine {

namespace {
std::string Describe(const std::string& file, const std::string& path, const std::string& reason) {
  return file + ": " + (path.empty() ? "" : path + ": ") + reason;
}
}  // namespace

// The base class is initialized first, so Describe reads the strings before the members move them
// away.
DataError::DataError(std::string file, std::string path, std::string reason)
    : std::runtime_error(Describe(file, path, reason)),
      m_file(std::move(file)),
      m_path(std::move(path)),
      m_reason(std::move(reason)) {}

}  // namespace engine
