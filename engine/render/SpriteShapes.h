#pragma once
// SpriteShapes: the pictures that UI images draw by sprite key. The game ships no image files, so
// each key names a list of shapes in a unit square (x right, y down, 0..1): discs, rings, boxes,
// polygons and strokes (lines with round ends), each adding to the picture or cutting out of it.
// A scene system holding authored data; the backend rasterises every sprite once, when it first
// draws the scene, into a coverage mask tinted by the image's colour. Raises and hears nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class SpriteShapes : public SceneSystem {
public:
  struct Shape {
    enum class Kind { DISC, RING, BOX, POLYGON, STROKE };
    Kind kind = Kind::DISC;
    bool cut = false;  // clears what earlier shapes covered
    // DISC: centre x, y, radius; RING: centre x, y, radius, thickness; BOX: x0, y0, x1, y1;
    // POLYGON: x, y of each corner (three or more, either winding); STROKE: x0, y0, x1, y1, width.
    std::vector<float> values;
  };
  struct Sprite {
    std::string key;
    std::vector<Shape> shapes;
  };

  // The number of values a shape of `kind` takes; for POLYGON, the least (three corners).
  static std::size_t ValueCount(Shape::Kind kind);

  SpriteShapes() : SpriteShapes(std::vector<Sprite>{}) {}
  explicit SpriteShapes(std::vector<Sprite> sprites);
  const std::vector<Sprite>& Sprites() const { return m_sprites; }
  // Unique to this set among every set the process made: a backend knows by it whether the
  // pictures it holds are this set's.
  std::uint64_t Stamp() const { return m_stamp; }
  const Sprite* Find(const std::string& key) const;
  std::int32_t IndexOf(const std::string& key) const;  // into Sprites(), or -1

  // The sprite's coverage, `size` x `size` bytes (0 empty, 255 covered), rows top first, each
  // pixel sampled 4 x 4 times.
  static void Rasterise(const Sprite& sprite, int size, std::vector<std::uint8_t>& coverage);

private:
  std::vector<Sprite> m_sprites;
  std::uint64_t m_stamp = 0;
};

}  // namespace engine
