#pragma once
// Image: a coloured rectangle, with a sprite (a key the renderer looks up among its textures;
// empty: a plain quad) and a corner radius for rounded panels. Hears nothing, raises nothing.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class SpriteShapes;

class Image : public Graphic {
public:
  const std::string& Sprite() const { return m_sprite; }
  void SetSprite(std::string key);
  // Its sprite's index among the set's pictures, or -1: looked up once per key and set, not per frame.
  std::int32_t SpriteIndexIn(const SpriteShapes& sprites) const;
  float CornerRadius() const { return m_cornerRadius; }  // canvas units; 0: square corners
  void SetCornerRadius(float radius) { m_cornerRadius = radius < 0.0f ? 0.0f : radius; }

private:
  std::string m_sprite;
  float m_cornerRadius = 0.0f;
  mutable std::uint64_t m_spritesStamp = 0;  // of the set m_spriteIndex was looked up in
  mutable std::int32_t m_spriteIndex = -1;
};

}  // namespace engine
