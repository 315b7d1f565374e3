#include "engine/device/AtomicFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct WriterReset {
  ~WriterReset() { AtomicFile::ResetWriter(); }
};

// A link planted under any name the writer once used is never followed: its target stays as it was.
TEST(AtomicFile, APlantedLinkBesideTheTargetIsNeitherFollowedNorReplaced) {
  testing_support::TempDir dir;
  const fs::path target = dir.Path() / "config.yox";
  const fs::path victim = dir.Path() / "victim";
  std::ofstream(victim) << "precious";
  for (const char* suffix : {".tmp", ".tmp.tmp", ".temp"}) fs::create_symlink(victim, target.string() + suffix);

  std::string error;
  ASSERT_TRUE(AtomicFile::Write(target, "new", &error)) << error;
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(ReadAll(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(target.string() + ".tmp"));
  EXPECT_EQ(Names(dir.Path()).size(), 5u) << "no temporary file is left behind";
}

// A second writer of the same file while the first is midway (another process on one data folder)
// uses a temporary name of its own: both replace the file whole, the last one wins.
TEST(AtomicFile, TwoWritersOfOneFileNeverShareATemporaryFile) {
  testing_support::TempDir dir;
  const fs::path target = dir.Path() / "config.yox";
  WriterReset reset;
  bool nested = false;
  bool nestedOk = false;
  AtomicFile::SetWriter([&](int fd, const char* data, std::size_t size) {
    if (!nested) {
      nested = true;
      nestedOk = AtomicFile::Write(target, "second");
    }
    return static_cast<long>(::write(fd, data, size));
  });
  std::string error;
  EXPECT_TRUE(AtomicFile::Write(target, "first", &error)) << error;
  EXPECT_TRUE(nestedOk);
  EXPECT_EQ(ReadAll(target), "first");
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"config.yox"}));
}

}  // namespace
