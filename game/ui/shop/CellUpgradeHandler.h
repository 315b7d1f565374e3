#pragma once
// One weapon upgrade track in the upgrade panel: icon, name, a gauge with one lit cell per step
// reached (the starting step counts), the price of the next step, or the maxed text and a disabled
// buy button at the last step. Hears GameStateManager.OnUpgradeIncreased while enabled and, for its
// own track only, lights one more cell and moves to the next price. Reports missing references when
// created and goes on without them.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/WeaponUpgradeData.h"
#include "game/ui/shop/DiscreteFillableGauge.h"
#include "game/ui/shop/UpgradableObjectButton.h"

namespace game {

class CellUpgradeHandler : public engine::Component {
public:
  // Shows the track from the live game state: cells, icon, name, buy button id, price. Once per part;
  // the game state manager must have loaded (it has, after every component's creation).
  void Init(const WeaponUpgradeData& weaponUpgradeData);
  int DetermineTotalAmountOfCells() const;      // the track's step count
  int DetermineAmountOfCellToActivate() const;  // saved step + 1; -1 without a record
  void InitializePriceText();
  void DisableUpgradeButton();  // the buy button's Button, when it has one, stops responding
  void UpdateCellGaugeVisualFeedback(std::int32_t upgradeId);  // UpdateGaugeCells, then UpdatePriceText
  void UpdateGaugeCells(std::int32_t upgradeId);               // own track only: one more lit cell
  void UpdatePriceText(std::int32_t upgradeId);                // own track only: next price, or maxed

  int AmountOfCellsToActivate() const { return m_amountOfCellsToActivate; }
  const WeaponUpgradeData* UpgradeWeaponData() const { return m_upgradeWeaponDataReference.Get(); }

  // Authored.
  engine::Ref<DiscreteFillableGauge> m_cellGaugeReference;
  engine::Ref<UpgradableObjectButton> m_upgradableObjectButtonReference;  // the buy button
  engine::Ref<engine::Image> m_image;       // icon
  engine::Ref<engine::Label> m_upgradeText;  // the track's name
  engine::Ref<engine::Label> m_priceText;    // next step's price, or the maxed text
  std::string m_priceTextWhenMaxedUpgrade = "Maxed!";

protected:
  void OnCreated() override;
  void OnEnabled() override;

private:
  bool IsOwnTrack(std::int32_t upgradeId) const;
  void ShowPriceOfStep(int step);
  void ShowMaxed();  // the maxed text, and the buy button disabled

  engine::Ref<const WeaponUpgradeData> m_upgradeWeaponDataReference;  // set by Init
  int m_amountOfCellsToActivate = 0;  // saved step + 1: lit cells, and the index of the next step
  int m_maxIndexInUpgradeList = 0;    // the track's last step index
};

}  // namespace game
