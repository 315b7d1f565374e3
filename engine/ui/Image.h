#pragma once
// Image: a coloured rectangle, with a sprite (a key the renderer looks up among its textures;
// empty: a plain quad) and a corner radius for rounded panels. Hears nothing, raises nothing.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
  const std::string& Sprite() const { return m_sprite; }
  void SetSprite(std::string key) { m_sprite = std::move(key); }
  float CornerRadius() const { return m_cornerRadius; }  // canvas units; 0: square corners
  void SetCornerRadius(float radius) { m_cornerRadius = radius < 0.0f ? 0.0f : radius; }

private:
  std::string m_sprite;
  float m_cornerRadius = 0.0f;
};

}  // namespace engine
