/*
 * Feeds the fog colours carried by the zoning event into the inherited colour blend, which the
 * base class applies to the sprite frame by frame. The colour saved on the first frame is what a
 * reset puts back.
 */
#include "game/ambience/FogZoningListener.h"

#include "game/ambience/ZoningManager.h"

namespace game {

void FogZoningListener::OnEnabled() {
  ZoningManager::OnZoningFogStarted.Subscribe<&FogZoningListener::LerpColor>(this);
  ZoningManager::OnZoningReset.Subscribe<&FogZoningListener::ResetListener>(this);
}

void FogZoningListener::OnDisabled() {
  ZoningManager::OnZoningFogStarted.Unsubscribe<&FogZoningListener::LerpColor>(this);
  ZoningManager::OnZoningReset.Unsubscribe<&FogZoningListener::ResetListener>(this);
}

void FogZoningListener::OnFirstFrame() {
  TakeSprite();
  if (m_sprite) m_initialColor = m_sprite->GetColor();
}

void FogZoningListener::ResetListener(bool isZoningReset) {
  // A reset raised with false leaves the current fog colour.
  if (isZoningReset && m_sprite) m_sprite->SetColor(m_initialColor);
}

}  // namespace game
