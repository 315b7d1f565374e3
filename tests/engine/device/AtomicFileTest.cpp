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

struct ListenerReset {
  ~ListenerReset() { AtomicFile::SetReplacedListener(nullptr); }
};

// The replaced-file listener hears a target once it holds its new bytes, and nothing of a write that
// failed (the old file stays, and there is nothing new to keep).
TEST(AtomicFile, TheReplacedListenerHearsEachCompletedWriteOnlyWithTheNewBytesInPlace) {
  struct Case {
    const char* name;
    bool writerFails;
    std::vector<std::string> heard;  // the file's bytes at each call
  };
  const Case cases[] = {
      {"a completed write", false, {"new"}},
      {"a write that fails midway", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const fs::path file = dir.Path() / "config.yox";
    ASSERT_TRUE(AtomicFile::Write(file, "old"));
    WriterReset writerReset;
    ListenerReset listenerReset;
    std::vector<std::string> heard;
    AtomicFile::SetReplacedListener([&](const fs::path& target) {
      EXPECT_EQ(target, file);
      heard.push_back(ReadAll(target));
    });
    if (c.writerFails) {
      AtomicFile::SetWriter([](int, const char*, std::size_t) -> long { return -1; });
    }
    EXPECT_EQ(AtomicFile::Write(file, "new"), !c.writerFails);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(ReadAll(file), c.writerFails ? "old" : "new");
  }
}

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

// What interrupted writes left behind goes by its name and its age only: a file some other writer
// is making now, another file's temporary, a link or a folder stays.
TEST(AtomicFile, OnlyOldTemporaryFilesOfTheTargetAreRemovedAsStale) {
  namespace fs = std::filesystem;
  testing_support::TempDir dir;
  const fs::path target = dir.Path() / "config.yox";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  const struct {
    const char* name;
    char kind;  // 'f' a file, 'l' a link to an old file elsewhere, 'd' a folder
    bool aged;
    bool removed;
  } cases[] = {
      {"config.yox.tmpAbC123", 'f', true, true},
      {"config.yox.tmp9z9z9z", 'f', true, true},
      {"config.yox.tmpXyZ789", 'f', false, false},  // a save being written now
      {"config.yox.tmpAbC12", 'f', true, false},
      {"config.yox.tmpAbC1234", 'f', true, false},
      {"config.yox.tmp-bC123", 'f', true, false},
      {"config.yox.unreadable-20270101T000000Z", 'f', true, false},
      {"config.yox", 'f', true, false},
      {"preferences.json.tmpAbC123", 'f', true, false},
      {"config.yox.tmpLink01", 'l', true, false},
      {"config.yox.tmpDir001", 'd', true, false},
  };
  testing_support::TempDir elsewhere;
  const fs::path linked = elsewhere.Path() / "kept";
  std::ofstream(linked) << "kept";
  fs::last_write_time(linked, old);
  for (const auto& c : cases) {
    const fs::path path = dir.Path() / c.name;
    if (c.kind == 'f') std::ofstream(path) << "half a save";
    if (c.kind == 'd') fs::create_directory(path);
    if (c.kind == 'l') fs::create_symlink(linked, path);
    if (c.aged && c.kind != 'l') fs::last_write_time(path, old);
  }
  const std::vector<fs::path> removed = engine::AtomicFile::RemoveStale(target, std::chrono::seconds(60));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.Path() / c.name;
    EXPECT_EQ(!fs::exists(fs::symlink_status(path)), c.removed);
    EXPECT_EQ(std::count(removed.begin(), removed.end(), path), c.removed ? 1 : 0);
  }
  EXPECT_TRUE(fs::exists(linked)) << "a link's target is never touched";
}

}  // namespace
