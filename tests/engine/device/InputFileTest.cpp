/*
 * Makes one filesystem entry per case, reads it through InputFile with a small cap, and checks the
 * status, the number of bytes and the error text. Regular files up to and including the cap are
 * read, also through a link; everything else gets a status of its own and no bytes. A separate
 * test takes away a file's permissions to tell a denied file from a missing one.
 */
#include "engine/device/InputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::InputFile;
using Status = engine::InputFile::Status;

// Small enough to test both sides of the limit cheaply: 100 bytes are read, 101 are too large.
constexpr std::size_t CAP = 100;

TEST(InputFile, OnlyARegularFileWithinTheCapIsReadAndNothingBlocks) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    Status status;
    std::size_t bytes;
  } cases[] = {
      {"a small file", [](const fs::path& p) { std::ofstream(p) << "abc"; }, Status::READ, 3},
      {"an empty file", [](const fs::path& p) { std::ofstream{p}; }, Status::READ, 0},
      {"exactly the cap", [](const fs::path& p) { std::ofstream(p) << std::string(CAP, 'x'); }, Status::READ, CAP},
      {"one byte past the cap", [](const fs::path& p) { std::ofstream(p) << std::string(CAP + 1, 'x'); },
       Status::TOO_LARGE, 0},
      {"nothing there", [](const fs::path&) {}, Status::MISSING, 0},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, Status::NOT_A_FILE, 0},
      {"a FIFO with no writer", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Status::NOT_A_FILE,
       0},
      {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Status::NOT_A_FILE,
       0},
      {"a link to a small file",
       [](const fs::path& p) {
         std::ofstream(p.string() + "-target") << "abc";
         fs::create_symlink(p.string() + "-target", p);
       },
       Status::READ, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, as they all use the name "input".
    testing_support::TempDir dir;
    const fs::path file = dir.Path() / "input";
    c.make(file);
    // For the FIFO, a plain blocking open for reading would wait here for a writer, and the test
    // would hang instead of failing.
    const InputFile::Result result = InputFile::Read(file, CAP);
    EXPECT_EQ(result.status, c.status) << result.error;
    EXPECT_EQ(result.bytes.size(), c.bytes);
    // Every failure must name the path asked for, which for a link is the link's own path.
    if (c.status != Status::READ) {
      EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    }
  }
}

TEST(InputFile, AFileThatMayNotBeReadIsDeniedNotMissingNorDamaged_NeedsANonRootUser) {
  if (::geteuid() == 0) GTEST_SKIP() << "needs a non-root user: the superuser reads every file";
  testing_support::TempDir dir;
  const fs::path file = dir.Path() / "input";
  std::ofstream(file) << "abc";
  // The owner loses read permission too, while the file can still be found by name.
  fs::permissions(file, fs::perms::none);
  const InputFile::Result result = InputFile::Read(file, CAP);
  EXPECT_EQ(result.status, Status::DENIED);
  EXPECT_NE(result.error.find("permission denied"), std::string::npos) << result.error;
}

}  // namespace
