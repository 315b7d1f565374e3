#pragma once
// The currency counter of the menus: each time it is shown it reads the loaded balance (or
// CURRENCY_DEFAULT_VALUE before the game state is loaded), then follows every balance change.
// Hears CurrencyManager.OnCurrencyChanged.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace game {

class CurrencyListener : public engine::Component {
public:
  static constexpr std::int32_t CURRENCY_DEFAULT_VALUE = 0;

  void UpdateCurrencyText(std::int32_t newAmount);  // integer form

  engine::Ref<engine::Label> m_currencyText;  // authored

protected:
  void OnEnabled() override;
};

}  // namespace game
