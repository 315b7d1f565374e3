#pragma once
// An exclusive lock on a folder for as long as the object lives: a second program that asks for the
// same folder is refused at once instead of waiting, so two instances never write one data folder
// (the last writer would win). Advisory (flock on the folder itself): no lock file is left behind,
// and the system drops the lock when the process ends, however it ends.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
public:
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // The lock, or nothing with `error` saying why ("in use" when another holder has it).
  static std::unique_ptr<FolderLock> Take(const std::filesystem::path& folder, std::string* error);

private:
  explicit FolderLock(int fd) : m_fd(fd) {}
  int m_fd = -1;
};

}  // namespace engine
