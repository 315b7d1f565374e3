/*
 * Rewrites a distance label from the run's clock while a run is in progress; nothing is
 * accumulated here, so a skipped frame loses no distance.
 */
#include "game/ui/hud/TraveledDistanceFeedbackHandler.h"

#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/NumberText.h"

namespace game {

void TraveledDistanceFeedbackHandler::OnFirstFrame() {
  if (!m_traveledDistanceText) engine::Log::Error("No text mesh pro component attached to the gameobject !", this);
}

void TraveledDistanceFeedbackHandler::OnFrame() {
  const GameManager* flow = GameManager::instance;
  if (!flow || flow->CurrentGameplayState() != GameManager::GameplayState::IN_GAME) return;
  // With a multiplier of 2, a run time of 12.5 seconds shows as 25 with two decimals.
  NumberText::ShowFixed(m_traveledDistanceText.Get(), flow->TimeElapsed() * m_speedMultiplier, 2);
}

}  // namespace game
