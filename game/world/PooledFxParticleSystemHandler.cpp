/*
 * Looks the particle system up once, then polls it every frame and deactivates the object when it
 * has died.
 */
#include "game/world/PooledFxParticleSystemHandler.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

void PooledFxParticleSystemHandler::OnFirstFrame() {
  m_particleSystem = GetObject().GetComponent<engine::ParticleSystem>();
  if (!m_particleSystem) engine::Log::Error("No particle system attached to the gameobject", this);
}

void PooledFxParticleSystemHandler::OnFrame() {
  // The null test covers a missing system, which was already reported.
  if (m_particleSystem && !m_particleSystem->IsAlive()) ReturnToPool();
}

void PooledFxParticleSystemHandler::ReturnToPool() { GetObject().SetActive(false); }

}  // namespace game
