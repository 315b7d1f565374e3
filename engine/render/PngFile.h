#pragma once
// PngFile: writes 8-bit RGBA images as non-interlaced PNG files (zlib for the image data), for
// screenshots. The tests read them back with their own reader (tests/support/PngReader).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first, 4 bytes a pixel

  // The pixel at (x, y) from the top-left corner, as 0xRRGGBBAA.
  std::uint32_t At(int x, int y) const;
};

class PngFile {
public:
  // Writes through AtomicFile (a new file renamed over the path): false with the reason in `error`,
  // the previous file unchanged.
  static bool Write(const std::string& path, const PngImage& image, std::string& error);
};

}  // namespace engine
