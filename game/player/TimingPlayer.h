#pragma once
// The player character. It asks the weapon to strike (OnStrike), loses health when an enemy reaches
// it (OnPlayerHit, OnBroadcastedPlayerCurrentHealth) and dies at 0 (OnPlayerKilled, which ends the run).
// The component itself comes with the combat work.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class TimingPlayer : public engine::Component {
public:
  static inline engine::Event<> OnStrike;
  static inline engine::Event<> OnPlayerKilled;
  static inline engine::Event<> OnPlayerHit;
  static inline engine::Event<std::int32_t> OnBroadcastedPlayerCurrentHealth;
};

}  // namespace game
