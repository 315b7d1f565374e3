// bladewood-icon CONTENT_DIR SIZE FILE: writes the program's icon, SIZE pixels square, as a PNG.
// Run at build time for the desktop's icons, so that they are drawn from the shipped sprites.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/icon/IconPainter.h"
#include "app/content/ContentLoader.h"
#include "engine/render/PngFile.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bladewood-icon CONTENT_DIR SIZE FILE\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "bladewood-icon: the size must lie between 16 and 1024 pixels\n");
    return 2;
  }
  try {
    const app::Content content = app::ContentLoader::Read(app::ContentLoader::ReadFolder(argv[1]), argv[1],
                                                          app::SoundsLoader::Clips::SILENT);
    std::string error;
    if (!engine::PngFile::Write(argv[3], app::IconPainter::Paint(content.sprites, size), error)) {
      std::fprintf(stderr, "bladewood-icon: %s: %s\n", argv[3], error.c_str());
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bladewood-icon: %s\n", error.what());
    return 1;
  }
  return 0;
}
