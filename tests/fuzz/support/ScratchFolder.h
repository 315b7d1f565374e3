#pragma once
// A folder of its own for one fuzzing process, in memory where the system offers it (/dev/shm), so
// that a target can hand its input to a reader as the real file the program would open. Removed
// with its files when the object is destroyed; a crashed run leaves it behind (named by process id).
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path Write(const std::string& name, std::string_view bytes) const;  // replaces the file
  void Clear() const;  // removes every file in the folder

  static std::string Read(const std::filesystem::path& file);  // the whole file, "" when absent

private:
  std::filesystem::path m_path;
};

}  // namespace fuzz
