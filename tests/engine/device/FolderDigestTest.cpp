/*
 * Builds small folders on disk and checks the digest FolderDigest gives them. A known folder must
 * give a fixed hex string; each case then rebuilds that folder, applies one change and compares
 * the new digest with the same string. Changes that leave the relative names and bytes alone must
 * keep it, and others must not. A missing folder must give no digest and an error that names it.
 */
#include "engine/device/FolderDigest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Parent folders are made on demand, so a case may write to sub/ at once. An existing file is
// truncated, so writing "w" over "x" leaves one byte.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// b.json "x", empty "", sub/c.txt "yz": the digest as documented, worked out by another tool.
void SmallFolder(const fs::path& folder) {
  Write(folder / "sub" / "c.txt", "yz");
  Write(folder / "b.json", "x");
  Write(folder / "empty", "");
}
constexpr const char* SMALL_FOLDER = "6566b25fffb9f28ab2a51785c3462e66fd1fe12ecf67a94fab9c6131126209a6";

TEST(FolderDigest, IsTheDocumentedDigestOfTheNamesAndBytesInOrder) {
  TempDir folder;
  SmallFolder(folder.Path());
  EXPECT_EQ(engine::FolderDigest::Sha256(folder.Path(), nullptr), SMALL_FOLDER);
}

TEST(FolderDigest, TheSameFilesGiveTheSameDigestAndAnyChangeAnother) {
  const struct {
    const char* change;
    std::function<void(const fs::path&)> apply;
    bool same;
  } cases[] = {
      {"the same files made in another order, elsewhere",
       [](const fs::path& f) {
         // Even the folder itself goes; the first Write below makes it again through its parent
         // path.
         fs::remove_all(f);
         Write(f / "empty", "");
         Write(f / "b.json", "x");
         Write(f / "sub" / "c.txt", "yz");
       },
       true},
      {"a link to a file in place of the file",
       [](const fs::path& f) {
         // The link's target lies beside the folder, as content-outside, so it doesn't count as
         // one more file in it.
         Write(f.parent_path() / (f.filename().string() + "-outside"), "x");
         fs::remove(f / "b.json");
         fs::create_symlink(f.parent_path() / (f.filename().string() + "-outside"), f / "b.json");
       },
       true},
      {"a byte changed", [](const fs::path& f) { Write(f / "b.json", "w"); }, false},
      {"a byte added", [](const fs::path& f) { Write(f / "b.json", "xx"); }, false},
      {"a file renamed", [](const fs::path& f) { fs::rename(f / "b.json", f / "a.json"); }, false},
      {"a file moved to a subfolder", [](const fs::path& f) { fs::rename(f / "empty", f / "sub" / "empty"); }, false},
      {"an empty file added", [](const fs::path& f) { Write(f / "more", ""); }, false},
      {"a file removed", [](const fs::path& f) { fs::remove(f / "empty"); }, false},
      {"a byte moved from one file to the next",
       [](const fs::path& f) {
         // In name order the bytes run "x", "", "yz" before and "xy", "", "z" after: "xyz" both
         // times. Only a digest that marks where each file ends tells them apart.
         Write(f / "b.json", "xy");
         Write(f / "sub" / "c.txt", "z");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    TempDir scratch;
    const fs::path folder = scratch.Path() / "content";
    SmallFolder(folder);
    c.apply(folder);
    const std::optional<std::string> digest = engine::FolderDigest::Sha256(folder, nullptr);
    // Stops here when there is no digest, since the next line dereferences it.
    ASSERT_TRUE(digest);
    EXPECT_EQ(*digest == SMALL_FOLDER, c.same) << *digest;
  }
}

TEST(FolderDigest, AFolderThatCannotBeReadHasNone) {
  TempDir scratch;
  std::string error;
  EXPECT_FALSE(engine::FolderDigest::Sha256(scratch.Path() / "missing", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
