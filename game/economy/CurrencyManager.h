#pragma once
// The hard-currency balance during play. It announces every change of the balance on
// OnCurrencyChanged, a paid shop item on OnItemBought and a paid upgrade step on OnUpgradeBought;
// the game state manager stores and saves what it announces. The component itself comes with the
// economy work.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace game {

class CurrencyManager : public engine::Component {
public:
  static inline engine::Event<std::int32_t> OnCurrencyChanged;  // the new balance
  static inline engine::Event<std::int32_t> OnItemBought;       // the shop item's id
  static inline engine::Event<std::int32_t> OnUpgradeBought;    // the upgrade track's id
};

}  // namespace game
