#pragma once
// A countable upgrade (extra health): the game state keeps an amount per id.
#include "game/progression/BuyableObjectData.h"

namespace game {

class BasicUpgradeData : public BuyableObjectData {};

}  // namespace game
