/*
 * Fills one panel entry from its catalogue data and keeps the displayed amount in step with the
 * game state. Init stores the data reference that later events are matched against. Init and the
 * event path both take the amount from the game state manager, cache it and then write the label.
 */
#include "game/ui/shop/BasicUpgradeHandler.h"

#include <string>

#include "engine/log/Log.h"
#include "game/progression/GameStateManager.h"

namespace game {

void BasicUpgradeHandler::OnCreated() {
  if (!m_upgradableObjectButtonReference) engine::Log::Error("The upgradable button reference is missing in the inspector !", this);
  if (!m_upgradeTextReference) engine::Log::Error("The upgrade text reference is missing in the inspector !", this);
  if (!m_priceTextReference) engine::Log::Error("The price text reference is missing in the inspector !", this);
  if (!m_image) engine::Log::Error("The reference to the image component is missing !", this);
}

void BasicUpgradeHandler::OnEnabled() {
  Listen<&BasicUpgradeHandler::UpdateAmountText>(GameStateManager::OnBasicUpgradeIncreased);
}

void BasicUpgradeHandler::Init(const BasicUpgradeData& upgradeData) {
  m_basicUpgradeDataReference = &upgradeData;
  if (m_image) m_image->SetSprite(upgradeData.m_spriteKey);
  if (m_upgradeTextReference) m_upgradeTextReference->SetText(upgradeData.m_name);
  if (m_priceTextReference) m_priceTextReference->SetText(std::to_string(upgradeData.m_price));
  m_basicUpgradeAmount = GetBasicUpgradeAmount(upgradeData.m_uniqueId);
  UpdateTextAmount(m_basicUpgradeAmount);
  if (m_upgradableObjectButtonReference) m_upgradableObjectButtonReference->SetUpgradableId(upgradeData.m_uniqueId);
}

int BasicUpgradeHandler::GetBasicUpgradeAmount(std::int32_t basicUpgradeId) {
  return GameStateManager::IsReady() ? GameStateManager::GameState().GetBasicUpgradeIndex(basicUpgradeId) : -1;
}

void BasicUpgradeHandler::UpdateAmountText(std::int32_t basicUpgradeId) {
  // The event is static and carries just an id, so each enabled handler hears it and the id picks
  // out its own entry. The null test covers an event that arrives before Init.
  if (!m_basicUpgradeDataReference || m_basicUpgradeDataReference->m_uniqueId != basicUpgradeId) return;
  // Reading the state again, not adding one, makes up for increases missed while disabled: with 1
  // cached and 3 held, the next event shows 3.
  m_basicUpgradeAmount = GetBasicUpgradeAmount(basicUpgradeId);
  UpdateTextAmount(m_basicUpgradeAmount);
}

void BasicUpgradeHandler::UpdateTextAmount(int amount) {
  if (m_totalValueAmountReference) m_totalValueAmountReference->SetText(std::to_string(amount));
}

}  // namespace game
