/*
 * Makes, fills and empties one folder per process, aborting when the folder cannot be made or a
 * file cannot be written.
 */
#include "support/ScratchFolder.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "support/FuzzChecks.h"

namespace fuzz {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::error_code error;
  const fs::path memory = "/dev/shm";
  const fs::path base = fs::is_directory(memory, error) ? memory : fs::temp_directory_path();
  m_path = base / ("bladewood-fuzz-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left. The check below judges
  // create_directories alone, since that call resets error.
  fs::remove_all(m_path, error);
  fs::create_directories(m_path, error);
  FuzzChecks::Require(!error, "the scratch folder " + m_path.string() + " can be made");
}

ScratchFolder::~ScratchFolder() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

fs::path ScratchFolder::Write(const std::string& name, std::string_view bytes) const {
  const fs::path file = m_path / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check flushes the buffer, so a write that fails only then, as on a full
  // disk, is noticed.
  out.close();
  FuzzChecks::Require(static_cast<bool>(out), "the scratch file " + file.string() + " can be written");
  return file;
}

void ScratchFolder::Clear() const {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_path, error)) fs::remove_all(entry.path(), error);
}

std::string ScratchFolder::Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace fuzz
