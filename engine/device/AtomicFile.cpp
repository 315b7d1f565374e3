/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target, and
 * clears away temporaries left by interrupted writes. Write keeps a fixed order: create, write,
 * flush, close, rename, flush the folder, tell the listener. A failure up to the rename removes
 * the temporary and returns false. The byte writer and the listener are process-wide, so setting
 * either affects later writes to every target.
 */
#include "engine/device/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
long PosixWrite(int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

AtomicFile::ByteWriter& Writer() {
  static AtomicFile::ByteWriter writer = PosixWrite;
  return writer;
}

AtomicFile::ReplacedListener& Listener() {
  static AtomicFile::ReplacedListener listener;
  return listener;
}

bool Fail(std::string* error, const std::string& what) {
  // Reads errno, so call it before close or unlink, which may change the value.
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}
}  // namespace

std::vector<std::filesystem::path> AtomicFile::RemoveStale(const std::filesystem::path& target, std::chrono::seconds minAge) {
  namespace fs = std::filesystem;
  std::vector<fs::path> removed;
  const std::string prefix = target.filename().string() + ".tmp";
  std::error_code error;
  fs::directory_iterator entries(target.parent_path().empty() ? fs::path(".") : target.parent_path(), error);
  if (error) return removed;
  const auto now = fs::file_time_type::clock::now();
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    // For "save.json" the prefix has 13 characters, so only names of 19 go on, such as
    // "save.json.tmpA1b2C3".
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
      continue;
    }
    // Not followed: a link or anything but a plain file is not one of ours.
    if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
    const fs::file_time_type changed = entry.last_write_time(error);
    // A change time ahead of the clock gives a negative age, so with a minAge of zero or more the
    // file is kept.
    if (error || now - changed < minAge) continue;
    if (fs::remove(entry.path(), error)) removed.push_back(entry.path());
  }
  return removed;
}

void AtomicFile::SetWriter(ByteWriter writer) { Writer() = std::move(writer); }
void AtomicFile::ResetWriter() { Writer() = PosixWrite; }
void AtomicFile::SetReplacedListener(ReplacedListener listener) { Listener() = std::move(listener); }

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  // A name of its own, created exclusively: two processes never share it, and a link planted under
  // that name is refused instead of followed.
  std::string name = target.string() + ".tmpXXXXXX";
  // Replaces the six X in name itself, so the path is taken from it only afterwards. The file lies
  // beside the target because rename cannot cross file systems.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  const std::filesystem::path temporary = name;
  if (fd < 0) return Fail(error, "cannot create " + temporary.string());
  ::fchmod(fd, 0644);  // mkostemp makes it private; the file it replaces was not

  std::size_t written = 0;
  while (written < bytes.size()) {
    const long count = Writer()(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A count of zero need not set errno, so this gives Fail a reason to report. Retrying
      // instead could loop for ever.
      if (count == 0) errno = EIO;
      Fail(error, "cannot write " + temporary.string());
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    // A short write is normal: after 4 of 10 bytes, the next round offers the 6 from offset 4.
    written += static_cast<std::size_t>(count);
  }
  // Must come before the rename, or a crash could leave the target's name on bytes that never
  // reached the disk.
  if (::fsync(fd) != 0) {
    Fail(error, "cannot flush " + temporary.string());
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Fail(error, "cannot close " + temporary.string());
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    Fail(error, "cannot replace " + target.string());
    ::unlink(temporary.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // Failing to open the folder does not fail the write, since the target already holds the new
  // bytes.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  if (Listener()) Listener()(target);
  return true;
}

}  // namespace engine
