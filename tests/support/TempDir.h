#pragma once
// A fresh, empty folder for one test, removed with everything in it when the test ends.
#include <filesystem>
#include <random>
#include <string>

namespace testing_support {

class TempDir {
public:
  TempDir() {
    std::random_device device;
    m_path = std::filesystem::temp_directory_path() / ("bladewood-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

}  // namespace testing_support
