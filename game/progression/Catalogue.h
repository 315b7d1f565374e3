#pragma once
// The loaded catalogue: the shop and the upgrade panel's data, plus the entries the game wires by
// role (the weapon's two tracks, the player's extra-health upgrade). Built by CatalogueLoader, which
// guarantees every role is filled. Owns its entries; moving it keeps every handle valid.
#include <memory>

#include "engine/scene/Ref.h"
#include "game/progression/BasicUpgradeData.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/WeaponUpgradeData.h"

namespace game {

class Catalogue {
public:
  std::unique_ptr<ShopData> m_shopData = std::make_unique<ShopData>();
  std::unique_ptr<UpgradeData> m_upgradeData = std::make_unique<UpgradeData>();
  engine::Ref<const WeaponUpgradeData> m_rangeUpgradeData;       // the hit zone's depth
  engine::Ref<const WeaponUpgradeData> m_recoveryUpgradeData;    // seconds before a missed strike re-arms
  engine::Ref<const BasicUpgradeData> m_basicHealthUpgradeData;  // added to the player's maximum health
};

}  // namespace game
