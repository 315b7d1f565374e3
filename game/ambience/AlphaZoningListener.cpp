/*
 * Connects the inherited alpha fade to the zoning events; the base class runs the blend and copies
 * its colour to the sprite. The first frame and a reset both set the transparent state, from which
 * the next fade goes towards white.
 */
#include "game/ambience/AlphaZoningListener.h"

#include "game/ambience/ZoningManager.h"

namespace game {

void AlphaZoningListener::OnEnabled() {
  ZoningManager::OnZoningAlphaStarted.Subscribe<&AlphaZoningListener::LerpOnlyAlpha>(this);
  ZoningManager::OnZoningReset.Subscribe<&AlphaZoningListener::ResetListener>(this);
}

void AlphaZoningListener::OnDisabled() {
  ZoningManager::OnZoningAlphaStarted.Unsubscribe<&AlphaZoningListener::LerpOnlyAlpha>(this);
  ZoningManager::OnZoningReset.Unsubscribe<&AlphaZoningListener::ResetListener>(this);
}

void AlphaZoningListener::OnFirstFrame() {
  TakeSprite();
  m_isTransparent = true;
  if (m_sprite) m_sprite->SetColor(m_transparentColor);
}

void AlphaZoningListener::ResetListener(bool isZoningReset) {
  if (!isZoningReset) return;
  // The flag must agree with the colour set below, because LerpOnlyAlpha chooses its direction
  // from it.
  m_isTransparent = true;
  if (m_sprite) m_sprite->SetColor(m_transparentColor);
}

}  // namespace game
