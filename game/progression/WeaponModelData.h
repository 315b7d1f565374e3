#pragma once
// A shop item that changes the weapon's look: equipping it swaps the model in the hand and plays
// its shop sound.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/progression/BuyableObjectData.h"

namespace game {

class WeaponModelData : public BuyableObjectData {
public:
  std::string m_weaponModelKey;                     // authored key of the model template
  engine::Ref<const engine::Template> m_weaponModel;  // resolved from the key by the scene; empty until then
  std::string m_weaponShopSFXKey;                   // authored key of the sound played when equipped; empty: none
  engine::Ref<const engine::AudioClip> m_weaponShopSFX;  // resolved from the key by the scene; empty: silent
};

}  // namespace game
