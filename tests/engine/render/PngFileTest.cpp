// Screenshots written and read back as PNG files, and the files the reader refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/device/AtomicFile.h"
#include "engine/render/PngFile.h"
#include "support/PngReader.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Builds small images whose pixels differ by position, writes them through PngFile::Write into a
// temporary folder made for each test, and reads them back with the tests' own PngReader. The same
// round trip shows which file survives a replaced link or a failed write. Damaged copies of a good
// file show what the reader refuses. AtomicFile's writer is shared state, so the test that swaps
// it must restore it before further writes.
PngImage Gradient(int width, int height) {
  PngImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                                           static_cast<std::uint8_t>((x * y) & 0xFF), static_cast<std::uint8_t>(255 - x)});
    }
  }
  return image;
}

TEST(PngFileTest, AnImageReadsBackPixelForPixel) {
  testing_support::TempDir folder;
  const std::string path = (folder.Path() / "shot.png").string();
  // Unequal sides expose swapped dimensions. Red reaches 36 * 7 = 252, while green wraps in its
  // last row: 20 * 13 = 260 is stored as 4.
  const PngImage written = Gradient(37, 21);
  std::string error;
  ASSERT_TRUE(PngFile::Write(path, written, error)) << error;
  PngImage read;
  ASSERT_TRUE(testing_support::PngReader::Read(path, read, error)) << error;
  EXPECT_EQ(read.width, 37);
  EXPECT_EQ(read.height, 21);
  EXPECT_EQ(read.rgba, written.rgba);
  // At packs red in the highest byte and alpha in the lowest: pixel (3, 2) is 21, 26, 6, 252.
  EXPECT_EQ(read.At(3, 2), (3u * 7 << 24) | (2u * 13 << 16) | (6u << 8) | (255u - 3));
}

// A screenshot replaces its path as a whole: a link there is replaced, not written through, and a
// write that fails midway (a full disk) leaves the previous picture whole.
TEST(PngFileTest, AScreenshotReplacesItsPathAndAFailedOneLeavesThePreviousFile) {
  testing_support::TempDir folder;
  const std::filesystem::path kept = folder.Path() / "kept.txt";
  std::ofstream(kept) << "a file of the user's";
  const std::filesystem::path linked = folder.Path() / "linked.png";
  std::filesystem::create_symlink(kept, linked);
  std::string error;
  ASSERT_TRUE(PngFile::Write(linked.string(), Gradient(4, 4), error)) << error;
  std::ifstream text(kept);
  // Had the write followed the link, reading linked.png would still succeed; only the untouched
  // text tells the two apart.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "a file of the user's");
  PngImage read;
  EXPECT_TRUE(testing_support::PngReader::Read(linked.string(), read, error)) << error;

  const std::string shot = (folder.Path() / "shot.png").string();
  ASSERT_TRUE(PngFile::Write(shot, Gradient(5, 3), error)) << error;
  AtomicFile::SetWriter([](int fd, const char* data, std::size_t size) {
    errno = ENOSPC;
    // A caller that retries with the remainder gets 16 bytes each time, until 16 or fewer are left
    // and the call fails with ENOSPC.
    return size > 16 ? static_cast<long>(::write(fd, data, 16)) : -1L;  // some bytes, then a full disk
  });
  // EXPECT rather than ASSERT, so that a failure here still reaches ResetWriter.
  EXPECT_FALSE(PngFile::Write(shot, Gradient(40, 40), error));
  AtomicFile::ResetWriter();
  EXPECT_NE(error.find("No space left"), std::string::npos) << error;
  ASSERT_TRUE(testing_support::PngReader::Read(shot, read, error)) << error;
  EXPECT_EQ(read.width, 5) << "the previous screenshot stays whole";
  // The three entries are kept.txt, linked.png and shot.png.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3) << "no temporary file is left";
}

TEST(PngFileTest, WritingRefusesAnImageWhoseSizeDoesNotMatchItsPixels) {
  testing_support::TempDir folder;
  PngImage image = Gradient(4, 4);
  // Leaves 63 bytes where 4 * 4 pixels of 4 bytes need 64.
  image.rgba.pop_back();
  std::string error;
  EXPECT_FALSE(PngFile::Write((folder.Path() / "a.png").string(), image, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(PngFile::Write((folder.Path() / "missing" / "a.png").string(), Gradient(2, 2), error)) << "no such folder";
}

TEST(PngFileTest, ReadingRefusesWhatIsNotAWholePngWithTheReason) {
  testing_support::TempDir folder;
  const std::string good = (folder.Path() / "good.png").string();
  std::string error;
  ASSERT_TRUE(PngFile::Write(good, Gradient(8, 8), error));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  std::string badDepth = bytes;
  // Skips the signature, the chunk's length and type, then width and height, to reach byte 24. The
  // chunk's CRC is not recomputed, so the reader must report the depth ahead of a checksum
  // mismatch.
  badDepth[8 + 8 + 8] = 16;  // IHDR's bit depth
  // The last 12 bytes are the whole IEND chunk: length, type and CRC, with no data.
  const Case cases[] = {
      {"not a PNG", "GIF89a........", "signature"},
      {"cut short", bytes.substr(0, bytes.size() / 2), "chunk"},
      {"no end", bytes.substr(0, bytes.size() - 12), "IEND"},
      {"16-bit", badDepth, "8-bit"},
  };
  for (const Case& c : cases) {
    const std::string path = (folder.Path() / (std::string(c.name) + ".png")).string();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Read opens it.
    std::ofstream(path, std::ios::binary) << c.bytes;
    PngImage image;
    EXPECT_FALSE(testing_support::PngReader::Read(path, image, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    // error carries over between cases; each case's own path proves the message is new.
    EXPECT_NE(error.find(path), std::string::npos) << c.name << ": names the file";
  }
}

}  // namespace
}  // namespace engine
