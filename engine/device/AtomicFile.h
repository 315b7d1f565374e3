#pragma once
// Crash-safe file replacement: the bytes go to a temporary file in the same folder (a new name of its
// own, created exclusively, so two writers never share it and a planted link is never followed), are
// flushed to disk, and the temporary file is renamed over the target. An interrupted write leaves the old file
// or the new one, never a torn one. The byte writer is a seam so tests can fail a write midway.
// Where a flushed file is not yet a lasting one (the browser keeps its files in memory until they are
// copied to IndexedDB), the front end sets a replaced-file listener: it hears each target once the
// target holds its new bytes, and never after a failed write.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
public:
  // Writes `size` bytes to an open descriptor; returns the count written, or -1 on failure.
  using ByteWriter = std::function<long(int fd, const char* data, std::size_t size)>;
  using ReplacedListener = std::function<void(const std::filesystem::path& target)>;

  // Returns true on success; on failure fills `error` (if given) and leaves the target untouched.
  static bool Write(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

  // Removes the temporary files that interrupted writes of `target` left behind: regular files named
  // as Write names them (the target's name, ".tmp" and six letters or digits), last changed at least
  // `minAge` ago. Call it only while holding the folder's lock, so that no live writer of this
  // program owns one; the age spares a file some other writer is still making. Returns what it removed.
  static std::vector<std::filesystem::path> RemoveStale(const std::filesystem::path& target, std::chrono::seconds minAge);

  // Tests: every Write goes through this writer until ResetWriter.
  static void SetWriter(ByteWriter writer);
  static void ResetWriter();

  // nullptr: nobody listens (the default).
  static void SetReplacedListener(ReplacedListener listener);
};

}  // namespace engine
