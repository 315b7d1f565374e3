/*
 * Caches the sprite's index until the key or the set's stamp changes.
 */
#include "engine/ui/Image.h"

#include "engine/render/SpriteShapes.h"

namespace engine {

void Image::SetSprite(std::string key) {
  if (key == m_sprite) return;
  m_sprite = std::move(key);
  // Otherwise an unchanged set would keep returning the old key's index.
  m_spritesStamp = 0;
}

std::int32_t Image::SpriteIndexIn(const SpriteShapes& sprites) const {
  if (m_spritesStamp != sprites.Stamp()) {
    m_spritesStamp = sprites.Stamp();
    m_spriteIndex = sprites.IndexOf(m_sprite);
  }
  return m_spriteIndex;
}

}  // namespace engine
