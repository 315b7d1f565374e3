#pragma once
// One basic upgrade (extra health) in the upgrade panel: icon, name, price and the amount held. Its
// button is never disabled and no maximum is shown. Hears GameStateManager.OnBasicUpgradeIncreased
// while enabled and, for its own entry only, shows the new amount. Reports missing references when
// created and goes on without them.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/BasicUpgradeData.h"
#include "game/ui/shop/BasicUpgradableObjectButton.h"

namespace game {

class BasicUpgradeHandler : public engine::Component {
public:
  // Shows the entry: icon, name, price, the amount from the live game state; sets the button's id.
  void Init(const BasicUpgradeData& upgradeData);
  // The amount of the first basic-upgrade record with that id; -1 without one (or without a manager).
  static int GetBasicUpgradeAmount(std::int32_t basicUpgradeId);
  void UpdateAmountText(std::int32_t basicUpgradeId);  // own entry only: re-reads and shows the amount
  void UpdateTextAmount(int amount);                   // the amount label, in decimal

  int BasicUpgradeAmount() const { return m_basicUpgradeAmount; }
  const BasicUpgradeData* BasicUpgradeDataReference() const { return m_basicUpgradeDataReference.Get(); }

  // Authored.
  engine::Ref<BasicUpgradableObjectButton> m_upgradableObjectButtonReference;  // the buy button
  engine::Ref<engine::Label> m_upgradeTextReference;       // name
  engine::Ref<engine::Label> m_priceTextReference;         // price
  engine::Ref<engine::Label> m_totalValueAmountReference;  // amount held
  engine::Ref<engine::Image> m_image;                      // icon

protected:
  void OnCreated() override;
  void OnEnabled() override;

private:
  engine::Ref<const BasicUpgradeData> m_basicUpgradeDataReference;  // set by Init
  int m_basicUpgradeAmount = 0;
};

}  // namespace game
