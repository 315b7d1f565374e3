// The program's icon, painted from the shipped sprites: at every size the desktop asks for, a
// rounded square (clear corners, opaque inside) with the gold emblem across its middle.
#include <gtest/gtest.h>

#include "app/icon/IconPainter.h"
#include "app/content/ContentLoader.h"

namespace {

TEST(IconPainter, EverySizeShowsTheEmblemOnARoundedSquareWithClearCorners) {
  const app::Content content = app::ContentLoader::Read(app::ContentLoader::ReadFolder(BLADEWOOD_CONTENT_DIR),
                                                        BLADEWOOD_CONTENT_DIR, app::SoundsLoader::Clips::SILENT);
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const engine::PngImage icon = app::IconPainter::Paint(content.sprites, size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size * size * 4));
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{size - 1, 0}, std::pair{0, size - 1}, std::pair{size - 1, size - 1}}) {
      EXPECT_EQ(icon.At(x, y) & 0xFF, 0u) << "a corner is clear";
    }
    EXPECT_EQ(icon.At(size / 2, size / 10) & 0xFF, 0xFFu) << "the square is opaque inside";
    int gold = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) gold += (icon.At(x, y) >> 24) > 0xC0 ? 1 : 0;
    }
    EXPECT_GT(gold, size * size / 30) << "the emblem covers a good part of it";
  }
  const engine::PngImage bare = app::IconPainter::Paint({}, 64);
  for (std::size_t i = 0; i < bare.rgba.size(); i += 4) ASSERT_LT(bare.rgba[i], 0xC0) << "no emblem without its sprite";
}

}  // namespace
