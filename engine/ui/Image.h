#pragma once
// Image: a coloured rectangle, with a sprite (a key the renderer looks up among its textures;
// empty: a plain quad) and a corner radius for rounded panels. An image that bleeds is drawn on past
// every edge of its canvas's area that it meets, to the screen's edge (Canvas::Bleed): a band along
// the top of the reference stays a band across a screen of any shape. Hears nothing, raises nothing.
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
  bool Bleeds() const { return m_bleeds; }
  void SetBleeds(bool bleeds) { m_bleeds = bleeds; }

private:
  std::string m_sprite;
  float m_cornerRadius = 0.0f;
  bool m_bleeds = false;
  mutable std::uint64_t m_spritesStamp = 0;  // of the set m_spriteIndex was looked up in
  mutable std::int32_t m_spriteIndex = -1;
};

}  // namespace engine
