/*
 * Computes one digest over a folder tree: it first collects the relative paths of the regular
 * files, sorts them, then streams each file's path, size and contents through a single hash. A
 * reported failure yields nullopt, never a partial digest.
 */
#include "engine/device/FolderDigest.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/data/Sha256.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> FolderDigest::Sha256(const fs::path& folder, std::string* error) {
  const auto fail = [error](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::error_code code;
  std::vector<std::string> files;  // relative, '/' between names
  for (fs::recursive_directory_iterator it(folder, code), end;
       !code && it != end; it.increment(code)) {
    std::error_code kind;
    if (fs::is_regular_file(it->path(), kind)) files.push_back(it->path().lexically_relative(folder).generic_string());
  }
  if (code) return fail(folder.string() + ": " + code.message());
  // Directory iteration has no specified order, so the digest would otherwise vary between
  // machines.
  std::sort(files.begin(), files.end());

  // Qualified because plain Sha256 names this method here.
  engine::Sha256 hash;
  std::array<char, 1 << 16> buffer{};
  for (const std::string& name : files) {
    std::ifstream in(folder / name, std::ios::binary);
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(folder / name, sizeError);
    if (!in || sizeError) return fail((folder / name).string() + " cannot be read");
    hash.Update(name);
    // The length is given because a view made from the bare literal would stop at the NUL and be
    // empty.
    hash.Update(std::string_view("\0", 1));
    hash.Update(std::to_string(size));
    hash.Update(std::string_view("\0", 1));
    std::uintmax_t read = 0;
    // The last read usually comes up short and sets failbit, yet gcount still counts its bytes;
    // hence the check for bad() below, not fail().
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      const auto count = static_cast<std::size_t>(in.gcount());
      hash.Update(std::string_view(buffer.data(), count));
      read += count;
    }
    // A file that changed as it was read would give a digest of no file that ever was.
    if (in.bad() || read != size) return fail((folder / name).string() + " changed or failed as it was read");
  }
  return hash.HexDigest();
}

}  // namespace engine
