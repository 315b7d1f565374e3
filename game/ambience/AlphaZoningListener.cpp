/*
 * Sets the sprite to m_transparentColor on the first frame and on a reset, and passes zoning alpha
 * events to the inherited LerpOnlyAlpha.
 */
#include "game/ambience/AlphaZoningListener.h"

#include "game/ambience/ZoningManager.h"

namespace game {

void AlphaZoningListener::OnEnabled() {
  Listen<&AlphaZoningListener::LerpOnlyAlpha>(ZoningManager::OnZoningAlphaStarted);
  Listen<&AlphaZoningListener::ResetListener>(ZoningManager::OnZoningReset);
}

void AlphaZoningListener::OnFirstFrame() {
  TakeSprite();
  m_isTransparent = true;
  if (m_sprite) m_sprite->SetColor(m_transparentColor);
}

void AlphaZoningListener::ResetListener(bool isZoningReset) {
  // A false argument leaves the colour and flag as they are.
  if (!isZoningReset) return;
  m_isTransparent = true;
  if (m_sprite) m_sprite->SetColor(m_transparentColor);
}

}  // namespace game
