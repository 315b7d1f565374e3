#pragma once
// The stats of the earlier fixed-timing weapon: where its hit box sits, how long it takes to set up
// and to recover, and which effect a kill shows. A new asset starts with the defaults below.
#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/progression/BuyableObjectData.h"

namespace game {

class SimpleTimingWeaponData : public BuyableObjectData {
public:
  enum class WeaponHolding : std::int32_t {
    SLICE_WEAPON = 0,
    ONE_HANDED_WEAPON = 1,
    TWO_HANDED_WEAPON = 2,
    GUN_WEAPON = 3,
  };
  enum class WeaponType : std::int32_t {
    SHARP_WEAPON = 0,
    BLUNT_WEAPON = 1,
    GUN_WEAPON = 2,
  };

  float m_weaponDistance = 1.0f;  // along the road axis, ahead of the weapon
  float m_depthScale = 1.0f;      // road-axis scale of the hit box
  float m_setUpTime = 0.1f;       // seconds between the strike and the hit box opening
  float m_recoveryTime = 0.5f;    // seconds before the weapon can strike again
  WeaponHolding m_weaponHolding = WeaponHolding::ONE_HANDED_WEAPON;  // no behaviour reads it
  WeaponType m_weaponType = WeaponType::SHARP_WEAPON;                // chooses the kill effect
  engine::Ref<const engine::Template> m_weaponModel;
};

}  // namespace game
