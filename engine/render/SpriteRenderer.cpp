/*
 * Stores a sprite key and resolves it to a shape, once per set.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string key) {
  m_sprite = std::move(key);
  m_shape = m_sprite == DISC_SPRITE ? Shape::DISC : m_sprite == STARFIELD_SPRITE ? Shape::STARFIELD : Shape::PLAIN;
}

}  // namespace engine
