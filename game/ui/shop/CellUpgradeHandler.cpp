/*
 * Shows one upgrade track and follows its purchases. Init reads the saved step once and derives
 * from it a count that serves both as the number of lit cells and as the list index of the next
 * purchase. From then on the handler advances with each OnUpgradeIncreased for its own track and
 * does not read the save again. Past the last step, the price gives way to the maxed text and the
 * button is disabled.
 */
#include "game/ui/shop/CellUpgradeHandler.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/progression/GameStateManager.h"

namespace game {

void CellUpgradeHandler::OnCreated() {
  if (!m_cellGaugeReference) engine::Log::Error("The reference to the cell gauge gameobject is missing !", this);
  if (!m_upgradableObjectButtonReference) {
    engine::Log::Error("The reference to the upgradable object button gameobject is missing !", this);
  }
  if (!m_image) engine::Log::Error("The reference to the image component is missing !", this);
  if (!m_upgradeText) engine::Log::Error("The reference to the upgrade text is missing !", this);
  if (!m_priceText) engine::Log::Error("The reference to the price text is missing !", this);
}

void CellUpgradeHandler::OnEnabled() {
  Listen<&CellUpgradeHandler::UpdateCellGaugeVisualFeedback>(GameStateManager::OnUpgradeIncreased);
}

void CellUpgradeHandler::Init(const WeaponUpgradeData& weaponUpgradeData) {
  // Must be set before the two Determine calls, which read the track through it and would
  // otherwise return 0 and -1.
  m_upgradeWeaponDataReference = &weaponUpgradeData;
  const int cells = DetermineTotalAmountOfCells();
  m_amountOfCellsToActivate = DetermineAmountOfCellToActivate();
  if (m_image) m_image->SetSprite(weaponUpgradeData.m_spriteKey);
  if (m_upgradeText) m_upgradeText->SetText(weaponUpgradeData.m_name);
  if (m_cellGaugeReference) m_cellGaugeReference->FillGauge(cells, m_amountOfCellsToActivate);
  if (m_upgradableObjectButtonReference) m_upgradableObjectButtonReference->SetUpgradableId(weaponUpgradeData.m_uniqueId);
  // Comes after the count is set, because the choice between a price and the maxed text depends on
  // it.
  InitializePriceText();
}

int CellUpgradeHandler::DetermineTotalAmountOfCells() const {
  return m_upgradeWeaponDataReference ? m_upgradeWeaponDataReference->GetNumberOfUpgrades() : 0;
}

int CellUpgradeHandler::DetermineAmountOfCellToActivate() const {
  if (!m_upgradeWeaponDataReference || !GameStateManager::IsReady()) return -1;
  const int step = GameStateManager::GameState().GetUpgradeIndex(m_upgradeWeaponDataReference->m_uniqueId);
  // Steps count from 0 and the starting step has a cell of its own: step 0 lights 1 cell, step 2
  // lights 3. A negative step stays -1, so it is not mistaken for a count of 0.
  return step < 0 ? -1 : step + 1;
}

void CellUpgradeHandler::InitializePriceText() {
  m_maxIndexInUpgradeList = DetermineTotalAmountOfCells() - 1;
  // With 5 steps the last index is 4. Saved step 1 gives a count of 2, so entry 2 is priced; saved
  // step 4 gives 5, which is past the list, so the track is maxed.
  if (m_maxIndexInUpgradeList >= m_amountOfCellsToActivate) {
    ShowPriceOfStep(m_amountOfCellsToActivate);
  } else {
    ShowMaxed();
  }
}

void CellUpgradeHandler::DisableUpgradeButton() {
  if (!m_upgradableObjectButtonReference) return;
  if (auto* button = m_upgradableObjectButtonReference->GetObject().GetComponent<engine::Button>()) {
    button->SetInteractable(false);
  }
}

void CellUpgradeHandler::UpdateCellGaugeVisualFeedback(std::int32_t upgradeId) {
  // Both calls test the id themselves, so a missing gauge skips the cell but still lets the price
  // move on.
  UpdateGaugeCells(upgradeId);
  UpdatePriceText(upgradeId);
}

void CellUpgradeHandler::UpdateGaugeCells(std::int32_t upgradeId) {
  if (!IsOwnTrack(upgradeId) || !m_cellGaugeReference) return;
  m_cellGaugeReference->IncreaseGaugeStepVisualFeedback();
}

void CellUpgradeHandler::UpdatePriceText(std::int32_t upgradeId) {
  if (!IsOwnTrack(upgradeId)) return;
  // With 5 steps and a count of 3, the event raises the count to 4 and prices entry 4, the last
  // one. The next event finds 4 < 4 false and shows the maxed text, leaving the count at 4.
  if (m_amountOfCellsToActivate < m_maxIndexInUpgradeList) {
    ++m_amountOfCellsToActivate;
    ShowPriceOfStep(m_amountOfCellsToActivate);
  } else {
    ShowMaxed();
  }
}

void CellUpgradeHandler::ShowMaxed() {
  if (m_priceText) m_priceText->SetText(m_priceTextWhenMaxedUpgrade);
  DisableUpgradeButton();
}

bool CellUpgradeHandler::IsOwnTrack(std::int32_t upgradeId) const {
  return m_upgradeWeaponDataReference && m_upgradeWeaponDataReference->m_uniqueId == upgradeId;
}

void CellUpgradeHandler::ShowPriceOfStep(int step) {
  if (!m_priceText || !m_upgradeWeaponDataReference) return;
  // A track without a record in the save (-1) is priced like the currency manager prices it: its
  // first entry is the next purchase.
  const auto index = static_cast<std::size_t>(std::max(step, 0));
  const auto& steps = m_upgradeWeaponDataReference->m_upgradeStateList;
  // The bounds test covers a track with no steps, where even index 0 has no entry; the label then
  // keeps its text.
  if (index < steps.size()) m_priceText->SetText(std::to_string(steps[index].m_price));
}

}  // namespace game
