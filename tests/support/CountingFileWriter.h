#pragma once
// A file writer for engine::AtomicFile that writes each file whole, in one call, and counts the
// calls: with it installed, the counter tells how many files (saves, preferences) were written.
#include <unistd.h>

#include <cstddef>

#include "engine/device/AtomicFile.h"

namespace testing_support {

// Installs the writer; `written` must outlive it (call engine::AtomicFile::ResetWriter first).
inline void CountFileWrites(int& written) {
  engine::AtomicFile::SetWriter([&written](int fd, const char* data, std::size_t size) -> long {
    ++written;
    for (std::size_t done = 0; done < size;) {
      const long count = static_cast<long>(::write(fd, data + done, size - done));
      if (count <= 0) return -1;
      done += static_cast<std::size_t>(count);
    }
    return static_cast<long>(size);
  });
}

}  // namespace testing_support
