/*
 * Feeds the fog event's two colours and duration straight into the inherited LerpColor.
 */
#include "game/ambience/FogZoningListener.h"

#include "game/ambience/ZoningManager.h"

namespace game {

void FogZoningListener::OnEnabled() {
  Listen<&FogZoningListener::LerpColor>(ZoningManager::OnZoningFogStarted);
  Listen<&FogZoningListener::ResetListener>(ZoningManager::OnZoningReset);
}

void FogZoningListener::OnFirstFrame() {
  TakeSprite();
  // Read before a blend writes to the sprite, or a reset would bring back a blended colour.
  if (m_sprite) m_initialColor = m_sprite->GetColor();
}

void FogZoningListener::ResetListener(bool isZoningReset) {
  if (isZoningReset && m_sprite) m_sprite->SetColor(m_initialColor);
}

}  // namespace game
