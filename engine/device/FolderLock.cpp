/*
 * Holds a folder's lock through an open descriptor, which the returned object owns and closes when
 * it is destroyed.
 */
#include "engine/device/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::~FolderLock() {
  if (m_fd >= 0) ::close(m_fd);  // closing the descriptor drops the lock
}

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::string* error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::string("cannot be opened: ") + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, so the reason is saved first. EWOULDBLOCK is how a non-blocking
    // flock reports another holder.
    const int failure = errno;
    ::close(fd);
    if (error) *error = failure == EWOULDBLOCK ? "is in use by another program" : std::strerror(failure);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

}  // namespace engine
