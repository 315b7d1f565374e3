#pragma once
// Returns its effect instance to the pool once its particle system is no longer alive (no emission
// and no particle left). Without a particle system on its object it reports the error on its first
// frame and then does nothing. Raises and hears no events.
#include "engine/animation/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/world/IPoolable.h"

namespace game {

class PooledFxParticleSystemHandler : public engine::Component, public IPoolable {
public:
  void ReturnToPool() override;

protected:
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  engine::Ref<engine::ParticleSystem> m_particleSystem;
};

}  // namespace game
