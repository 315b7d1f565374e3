#pragma once
// Draws a flat sprite facing the camera, tinted by a colour whose alpha is its opacity. The sprite
// is named by a key the backend resolves: "" a plain quad of the colour, DISC_SPRITE a round disc,
// STARFIELD_SPRITE scattered points of light; other keys draw plain quads. Plain state for the
// backend; raises and hears nothing.
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component {
public:
  static constexpr const char* DISC_SPRITE = "disc";
  static constexpr const char* STARFIELD_SPRITE = "stars";
  enum class Shape : std::uint8_t { PLAIN, DISC, STARFIELD };  // what the key names, known when it is set

  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color) { m_color = color; }
  const std::string& Sprite() const { return m_sprite; }
  void SetSprite(std::string key);
  Shape GetShape() const { return m_shape; }

  Vector2 m_size{1.0f, 1.0f};    // world units, before the object's scale
  int m_sortingOrder = 0;        // higher draws over lower

private:
  Color m_color = Color::White();
  std::string m_sprite;  // the sprite's key
  Shape m_shape = Shape::PLAIN;
};

}  // namespace engine
