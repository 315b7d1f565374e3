/*
 * Opens a file, checks its type and size through the open descriptor, then reads it into memory up
 * to a cap. The outcomes come back as a status with either the bytes or a message, so callers can
 * tell a missing file from one they may not read.
 */
#include "engine/device/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {
InputFile::Result Refused(InputFile::Status status, const std::filesystem::path& file, const std::string& reason) {
  InputFile::Result result;
  result.status = status;
  result.error = file.string() + ": " + reason;
  return result;
}

// ENOTDIR means that a parent in the path is not a folder, so nothing can exist at that path and
// it counts as missing.
InputFile::Status StatusOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return InputFile::Status::MISSING;
    case EACCES:
    case EPERM: return InputFile::Status::DENIED;
    default: return InputFile::Status::FAILED;
  }
}

// Closes the descriptor however the function leaves.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

InputFile::Result InputFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor descriptor{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (descriptor.fd < 0) {
    const int error = errno;
    return Refused(StatusOf(error), file,
                   error == EACCES || error == EPERM ? "may not be read (permission denied)"
                                                     : std::string("cannot be opened: ") + std::strerror(error));
  }
  struct stat info {};
  // Asking the descriptor instead of the path ensures that the file checked is the one read, even
  // if the path is replaced meanwhile.
  if (::fstat(descriptor.fd, &info) != 0) return Refused(Status::FAILED, file, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Refused(Status::NOT_A_FILE, file, "is not a regular file");
  const auto tooLarge = [&] {
    return Refused(Status::TOO_LARGE, file, "is larger than the " + std::to_string(maxBytes) + " bytes it may hold");
  };
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLarge();

  Result result;
  result.bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t have = 0;
  // The file may grow while it is read: read one byte past the cap at most, to tell.
  for (;;) {
    // A read into a full buffer would ask for 0 bytes and return 0, which looks like the end of
    // the file, so room is made first.
    if (have == result.bytes.size()) {
      if (have > maxBytes) return tooLarge();
      // With 10 bytes read and a cap of 100, the buffer grows to 10 + 1 + 90 = 101. At 100 bytes
      // read it grows to 101 as well, and a byte landing there proves the file too large.
      result.bytes.resize(have + 1 + std::min<std::size_t>(maxBytes - std::min(maxBytes, have), 64 * 1024));
    }
    const ssize_t count = ::read(descriptor.fd, result.bytes.data() + have, result.bytes.size() - have);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Refused(StatusOf(errno), file, std::string("cannot be read: ") + std::strerror(errno));
    if (count == 0) break;
    have += static_cast<std::size_t>(count);
  }
  if (have > maxBytes) return tooLarge();
  // Cuts off the spare room, so that the bytes end where the file did.
  result.bytes.resize(have);
  result.status = Status::READ;
  return result;
}

}  // namespace engine
