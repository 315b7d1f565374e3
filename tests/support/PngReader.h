#pragma once
// Reads back the PNG files the program writes (screenshots), for the tests that look at them: takes
// non-interlaced 8-bit RGB or RGBA images with any row filter (what screenshots and most tools
// write) and refuses others with the reason.
#include <string>

#include "engine/render/PngFile.h"

namespace testing_support {

class PngReader {
public:
  // False with the reason in `error` (file, field, why).
  static bool Read(const std::string& path, engine::PngImage& image, std::string& error);
};

}  // namespace testing_support
