/*
 * Draws the icon in two layers on one RGBA buffer: a background rasterised at full size and, if
 * the emblem sprite is found, that sprite rasterised smaller and blended in gold over the middle.
 * Both layers pass through the same coverage buffer, so the background must be copied into the
 * image before the emblem is rasterised.
 */
#include "app/icon/IconPainter.h"

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

using Shape = engine::SpriteShapes::Shape;

// A rounded square filling the icon, corners of a fifth of its side.
engine::SpriteShapes::Sprite Background() {
  constexpr float R = 0.2f;
  constexpr float EDGE = 0.02f;
  engine::SpriteShapes::Sprite sprite;
  sprite.key = "icon/background";
  // Two overlapping boxes form a cross, and a disc centred R inside each corner rounds it off.
  // With EDGE 0.02 and R 0.2, the upright box runs from 0.22 to 0.78 across and from 0.02 to 0.98
  // down.
  sprite.shapes.push_back({Shape::Kind::BOX, false, {EDGE + R, EDGE, 1.0f - EDGE - R, 1.0f - EDGE}});
  sprite.shapes.push_back({Shape::Kind::BOX, false, {EDGE, EDGE + R, 1.0f - EDGE, 1.0f - EDGE - R}});
  for (const float x : {EDGE + R, 1.0f - EDGE - R}) {
    for (const float y : {EDGE + R, 1.0f - EDGE - R}) sprite.shapes.push_back({Shape::Kind::DISC, false, {x, y, R}});
  }
  return sprite;
}

// `over` at `coverage` (0..255) over the pixel, straight alpha.
void Blend(std::uint8_t* pixel, const std::uint8_t (&over)[3], std::uint8_t coverage) {
  // Widened to int, as the products exceed a byte. For example, coverage 128 of red 242 over 31
  // gives (242 * 128 + 31 * 127) / 255 = 136.
  const int a = coverage;
  for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>((over[c] * a + pixel[c] * (255 - a)) / 255);
  // Taking the larger alpha means the emblem can never make an opaque background pixel
  // translucent.
  pixel[3] = static_cast<std::uint8_t>(std::max<int>(pixel[3], a));
}

}  // namespace

engine::PngImage IconPainter::Paint(const std::vector<engine::SpriteShapes::Sprite>& sprites, int size) {
  static constexpr std::uint8_t FOREST[3] = {0x1f, 0x4d, 0x2c};
  static constexpr std::uint8_t GOLD[3] = {0xf2, 0xc1, 0x4e};
  engine::PngImage image;
  image.width = image.height = size;
  image.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);

  std::vector<std::uint8_t> coverage;
  engine::SpriteShapes::Rasterise(Background(), size, coverage);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // The colour is written even where coverage is 0, so that partly covered edge pixels are pure
    // green and only their alpha fades.
    for (int c = 0; c < 3; ++c) image.rgba[i * 4 + static_cast<std::size_t>(c)] = FOREST[c];
    image.rgba[i * 4 + 3] = coverage[i];
  }

  const auto emblem = std::find_if(sprites.begin(), sprites.end(),
                                   [](const engine::SpriteShapes::Sprite& sprite) { return sprite.key == EMBLEM_SPRITE; });
  if (emblem == sprites.end()) return image;
  // The emblem within the middle four fifths, clear of the rounded corners.
  const int inner = std::max(1, size * 4 / 5);
  const int offset = (size - inner) / 2;
  engine::SpriteShapes::Rasterise(*emblem, inner, coverage);
  for (int y = 0; y < inner; ++y) {
    for (int x = 0; x < inner; ++x) {
      const std::uint8_t covered = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(inner) + static_cast<std::size_t>(x)];
      if (covered == 0) continue;
      const std::size_t at = (static_cast<std::size_t>(y + offset) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x + offset)) * 4;
      Blend(&image.rgba[at], GOLD, covered);
    }
  }
  return image;
}

}  // namespace app
