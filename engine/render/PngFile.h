#pragma once
// PngFile: writes and reads 8-bit RGBA images as PNG files (zlib for the image data). Write makes
// non-interlaced RGBA images; Read takes non-interlaced 8-bit RGB or RGBA images with any row
// filter (what screenshots and most tools write) and refuses others with the reason.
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
  // False with the reason in `error` (file, field, why).
  static bool Read(const std::string& path, PngImage& image, std::string& error);
};

}  // namespace engine
