#pragma once
// Grants the debug panel's currency requests through the currency manager's balance change, which is
// announced and so saved like any other change. It shows no run figures again: a grant on the
// game-over screen leaves its "+ N" alone. Put it beside the panel (in the scene only with --debug).
// Hears DebugMode.OnDebugGainedHC.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/CurrencyManager.h"

namespace game {

class DebugCurrencyGranter : public engine::Component {
public:
  void GrantCurrency(std::int32_t amount);

  engine::Ref<CurrencyManager> m_currencyManager;  // authored; without it the requests do nothing

protected:
  void OnEnabled() override;
};

}  // namespace game
