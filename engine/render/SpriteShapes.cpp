/*
 * Keeps a set of sprites and turns any one of them into a coverage mask. Rasterise samples a grid
 * of points in the unit square and asks Inside about each shape in turn, then averages the hits of
 * a pixel into one byte. ValueCount guards that path, because Inside indexes a shape's values
 * without checking them.
 */
#include "engine/render/SpriteShapes.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
constexpr int SAMPLES = 4;  // per pixel side

float Squared(float x) { return x * x; }

bool Inside(const SpriteShapes::Shape& shape, float x, float y) {
  const std::vector<float>& v = shape.values;
  using Kind = SpriteShapes::Shape::Kind;
  switch (shape.kind) {
    case Kind::DISC: return Squared(x - v[0]) + Squared(y - v[1]) <= Squared(v[2]);
    case Kind::RING: {
      const float distance = std::sqrt(Squared(x - v[0]) + Squared(y - v[1]));
      // The thickness straddles the radius: radius 0.3 and thickness 0.1 cover distances from 0.25
      // to 0.35.
      return std::abs(distance - v[2]) <= v[3] * 0.5f;
    }
    case Kind::BOX: return x >= std::min(v[0], v[2]) && x <= std::max(v[0], v[2]) && y >= std::min(v[1], v[3]) && y <= std::max(v[1], v[3]);
    case Kind::POLYGON: {
      // Even-odd crossings of a ray towards +x.
      bool inside = false;
      const std::size_t corners = v.size() / 2;
      for (std::size_t i = 0, j = corners - 1; i < corners; j = i++) {
        const float xi = v[i * 2], yi = v[i * 2 + 1], xj = v[j * 2], yj = v[j * 2 + 1];
        // The first test passes only when the edge's ends lie on different sides of y, so yj - yi
        // is never zero in the division. Its one-sided comparison counts a corner shared by two
        // edges correctly.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
      }
      return inside;
    }
    case Kind::STROKE: {
      const float dx = v[2] - v[0], dy = v[3] - v[1];
      const float length = dx * dx + dy * dy;
      // `length` is the squared length, so t is the share of the way along the line. Clamping it
      // rounds the ends, and a stroke of no length becomes a disc.
      const float t = length > 0.0f ? std::clamp(((x - v[0]) * dx + (y - v[1]) * dy) / length, 0.0f, 1.0f) : 0.0f;
      return Squared(x - (v[0] + t * dx)) + Squared(y - (v[1] + t * dy)) <= Squared(v[4] * 0.5f);
    }
  }
  return false;
}
// Atomic, so that sets built on different threads still get different stamps.
std::atomic<std::uint64_t> g_nextStamp{1};
}  // namespace

SpriteShapes::SpriteShapes(std::vector<Sprite> sprites)
    : m_sprites(std::move(sprites)), m_stamp(g_nextStamp.fetch_add(1, std::memory_order_relaxed)) {}

std::size_t SpriteShapes::ValueCount(Shape::Kind kind) {
  switch (kind) {
    case Shape::Kind::DISC: return 3;
    case Shape::Kind::RING: return 4;
    case Shape::Kind::BOX: return 4;
    case Shape::Kind::POLYGON: return 6;
    case Shape::Kind::STROKE: return 5;
  }
  return 0;
}

const SpriteShapes::Sprite* SpriteShapes::Find(const std::string& key) const {
  const auto found = std::find_if(m_sprites.begin(), m_sprites.end(), [&key](const Sprite& sprite) { return sprite.key == key; });
  return found == m_sprites.end() ? nullptr : &*found;
}

std::int32_t SpriteShapes::IndexOf(const std::string& key) const {
  const Sprite* sprite = Find(key);
  return sprite ? static_cast<std::int32_t>(sprite - m_sprites.data()) : -1;
}

void SpriteShapes::Rasterise(const Sprite& sprite, int size, std::vector<std::uint8_t>& coverage) {
  const auto side = static_cast<std::size_t>(std::max(size, 0));
  // A size of zero or less gives an empty mask, and the loops do not run.
  coverage.assign(side * side, 0);
  const float step = 1.0f / static_cast<float>(side * SAMPLES);
  for (std::size_t py = 0; py < side; ++py) {
    for (std::size_t px = 0; px < side; ++px) {
      int covered = 0;
      for (int sy = 0; sy < SAMPLES; ++sy) {
        for (int sx = 0; sx < SAMPLES; ++sx) {
          const float x = (static_cast<float>(px * SAMPLES) + static_cast<float>(sx) + 0.5f) * step;
          const float y = (static_cast<float>(py * SAMPLES) + static_cast<float>(sy) + 0.5f) * step;
          bool on = false;
          for (const Shape& shape : sprite.shapes) {
            if (shape.values.size() < ValueCount(shape.kind)) continue;
            // The last shape holding the point decides, so a shape listed after a cut can fill the
            // hole again.
            if (Inside(shape, x, y)) on = !shape.cut;
          }
          covered += on ? 1 : 0;
        }
      }
      // 8 of the 16 samples give 8 * 255 / 16 = 127, rounded down.
      coverage[py * side + px] = static_cast<std::uint8_t>(covered * 255 / (SAMPLES * SAMPLES));
    }
  }
}

}  // namespace engine
