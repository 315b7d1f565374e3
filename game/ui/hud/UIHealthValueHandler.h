#pragma once
// The spare-health counter: shows the health points beyond the last one (health - 1, integer form)
// beside an icon, both hidden while the player is on its last point (or dead).
// Hears TimingPlayer.OnBroadcastedPlayerCurrentHealth.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

class UIHealthValueHandler : public engine::Component {
public:
  void UpdateHealthTextValue(std::int32_t newValue);  // the player's current health
  void ShowHealthUI();                                // label and icon enabled
  void HideHealthUI();                                // label and icon disabled

  // Authored.
  engine::Ref<engine::Label> m_healthTextValue;
  engine::Ref<engine::Image> m_healthIcon;

protected:
  void OnEnabled() override;
};

}  // namespace game
