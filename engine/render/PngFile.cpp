/*
 * Turns an RGBA image into a whole PNG file in memory, then hands it to AtomicFile in one call.
 * Write checks the image, lays its rows out as zlib input, compresses them and wraps the result in
 * chunks. Each step that can fail returns before the path is touched, with the reason in `error`.
 */
#include "engine/render/PngFile.h"

#include "engine/device/AtomicFile.h"

#include <zlib.h>

#include <fstream>

namespace engine {

namespace {
constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Most significant byte first, as PNG stores its integers: 258 becomes 00 00 01 02.
void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  // The checksum covers the type and the data but not the length, so `start` is taken after the
  // length is written.
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}
}  // namespace

std::uint32_t PngImage::At(int x, int y) const {
  // No bounds check: the caller keeps x and y inside the image. At width 10, pixel (3, 2) starts
  // at byte (2 * 10 + 3) * 4 = 92.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) | rgba[i + 3];
}

bool PngFile::Write(const std::string& path, const PngImage& image, std::string& error) {
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  // The row copies below read height * row bytes from the pixels, so a size that differs is
  // refused here.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != row * static_cast<std::size_t>(image.height)) {
    error = "the image has no pixels or its size does not match them";
    return false;
  }
  std::string raw;
  raw.reserve((row + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back('\0');  // no filter
    raw.append(reinterpret_cast<const char*>(image.rgba.data() + row * static_cast<std::size_t>(y)), row);
  }
  // compressBound gives the worst case; compress2 then overwrites packedSize with the bytes really
  // used, and the buffer is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 6) != Z_OK) {
    error = "zlib cannot compress the image";
    return false;
  }
  packed.resize(packedSize);

  std::string file(reinterpret_cast<const char*>(SIGNATURE), sizeof SIGNATURE);
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(image.width));
  PutU32(header, static_cast<std::uint32_t>(image.height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  // Crash-safe, like every file the program writes: a full disk leaves the previous file, and the
  // path is replaced, never written through (a link, a FIFO).
  std::string writeError;
  if (!AtomicFile::Write(path, file, &writeError)) {
    error = "the file cannot be written: " + writeError;
    return false;
  }
  return true;
}

}  // namespace engine
