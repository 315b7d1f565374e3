#pragma once
// A relay of two power events that nothing in the game uses yet: ExecutePowerProcess raises
// OnUsedPower with the combo it was given, UsePower raises OnPowerAskedUse (a control may be bound to
// it). Hears nothing; being enabled or disabled changes nothing.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class PowerManager : public engine::Component {
public:
  static inline engine::Event<std::int32_t> OnUsedPower;  // the combo count
  static inline engine::Event<> OnPowerAskedUse;

  void ExecutePowerProcess(std::int32_t comboCount) { OnUsedPower.Raise(comboCount); }
  void UsePower() { OnPowerAskedUse.Raise(); }
};

}  // namespace game
