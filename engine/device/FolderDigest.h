#pragma once
// The SHA-256 of a folder's files, to tell which set of files a result came from. Every regular file
// under the folder (subfolders included; a link to a file counts as the file, a link to a folder is
// not entered), in the byte order of its path relative to the folder ('/' between names), adds its
// path, a NUL byte, its size in decimal digits, a NUL byte and its bytes. The same files give the
// same digest wherever the folder lies; a changed byte, a renamed, added or removed file gives
// another. Recomputed elsewhere in a few lines, e.g. in Python:
//   for p in sorted(f.relative_to(d).as_posix() for f in d.rglob("*") if f.is_file()):
//     b = (d / p).read_bytes(); h.update(p.encode() + b"\0" + str(len(b)).encode() + b"\0" + b)
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FolderDigest {
public:
  // 64 lower-case hexadecimal digits; nullopt (and `error` says why) when a file cannot be read.
  static std::optional<std::string> Sha256(const std::filesystem::path& folder, std::string* error);
};

}  // namespace engine
