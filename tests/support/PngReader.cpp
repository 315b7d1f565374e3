/*
 * Walks the chunks of a PNG held whole in memory, gathers the compressed data, inflates it in one
 * go and undoes the row filters into four bytes per pixel. The header fixes the channel count and
 * size on which the later buffer sizes and offsets depend. A failure returns at once with the
 * reason, possibly after parts of the image were already filled in, so its contents count only
 * when the result is true.
 */
#include "support/PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace {
constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Checked before the pixel buffers are allocated; at four bytes a pixel the limit allows 256 MiB
// of output.
constexpr std::size_t MAX_PIXELS = 64u * 1024u * 1024u;

// PNG stores numbers high byte first: 00 00 04 38 gives 1080.
std::uint32_t GetU32(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// Picks the neighbour nearest to a + b - c. Ties must go to a, then b, as in the encoder. With
// a=10, b=20, c=12 the estimate is 18, the distances are 8, 2 and 6, so b wins.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
}  // namespace

bool PngReader::Read(const std::string& path, engine::PngImage& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": the file cannot be opened";
    return false;
  }
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  if (file.size() < 8 || std::memcmp(bytes, SIGNATURE, 8) != 0) {
    error = path + ": not a PNG file (signature)";
    return false;
  }
  std::string packed;
  int channels = 0;
  std::size_t at = 8;
  bool ended = false;
  // The 12 bytes are length, type and checksum around the data; having them here keeps the
  // subtraction below from wrapping.
  while (at + 12 <= file.size() && !ended) {
    const std::uint32_t length = GetU32(bytes + at);
    if (length > file.size() - at - 12) {
      error = path + ": a chunk runs past the end of the file";
      return false;
    }
    const std::string type(file, at + 4, 4);
    const unsigned char* data = bytes + at + 8;
    if (type == "IHDR") {
      if (length != 13) {
        error = path + ": IHDR: wrong length";
        return false;
      }
      image.width = static_cast<int>(GetU32(data));
      image.height = static_cast<int>(GetU32(data + 4));
      channels = data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0;
      if (data[8] != 8 || channels == 0 || data[12] != 0) {
        error = path + ": IHDR: only 8-bit RGB or RGBA without interlace is read";
        return false;
      }
      if (image.width <= 0 || image.height <= 0 ||
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) > MAX_PIXELS) {
        error = path + ": IHDR: the size is out of range";
        return false;
      }
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so the pieces are joined in file
      // order before inflating.
      packed.append(reinterpret_cast<const char*>(data), length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  if (channels == 0 || !ended) {
    error = path + (channels == 0 ? ": no IHDR chunk" : ": no IEND chunk");
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
  // Each row has one filter byte ahead of its pixels.
  std::vector<unsigned char> raw((stride + 1) * static_cast<std::size_t>(image.height));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    error = path + ": IDAT: the image data does not inflate to the image's size";
    return false;
  }
  // The row above the first counts as zeros.
  std::vector<unsigned char> previous(stride, 0);
  std::vector<unsigned char> current(stride);
  // Filling with 255 leaves RGB images opaque, since their rows never write alpha.
  image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 255);
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* line = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
    const int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      const int x = line[1 + i];
      // Neighbours are whole pixels away, already unfiltered, and zero left of the edge.
      const int a = i >= static_cast<std::size_t>(channels) ? current[i - static_cast<std::size_t>(channels)] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(channels) ? previous[i - static_cast<std::size_t>(channels)] : 0;
      int value = 0;
      switch (filter) {
        case 0: value = x; break;
        case 1: value = x + a; break;
        case 2: value = x + b; break;
        case 3: value = x + (a + b) / 2; break;
        case 4: value = x + Paeth(a, b, c); break;
        default: error = path + ": row " + std::to_string(y) + ": unknown filter"; return false;
      }
      // Filters add modulo 256: 250 + 10 gives 4.
      current[i] = static_cast<unsigned char>(value & 0xFF);
    }
    for (int px = 0; px < image.width; ++px) {
      for (int ch = 0; ch < channels; ++ch) {
        image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(px)) * 4 +
                   static_cast<std::size_t>(ch)] = current[static_cast<std::size_t>(px * channels + ch)];
      }
    }
    previous.swap(current);
  }
  return true;
}

}  // namespace testing_support
