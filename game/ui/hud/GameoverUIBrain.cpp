/*
 * Turns the SessionData of a currency event into label texts. UpdateGameOverUI picks which block
 * to show, fills only that block's labels, then refreshes the currency gain and the distance
 * whichever block was picked. The running total is the only value kept between events: each
 * currency event adds to it and the title-screen event sets it back to 0. OnCreated logs missing
 * references but does not stop the component.
 */
#include "game/ui/hud/GameoverUIBrain.h"

#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Numbers.h"
#include "game/economy/CurrencyManager.h"
#include "game/core/NumberText.h"

namespace game {

void GameoverUIBrain::OnCreated() {
  if (!m_scoreUI) engine::Log::Error("No score UI attached to the gameobject", this);
  if (!m_bestScoreText) engine::Log::Error("No text mesh pro component for best score UI referenced in the inspector !", this);
  if (!m_scoreText) engine::Log::Error("No text mesh pro component for score UI referenced in the inspector !", this);
  if (!m_traveledDistanceText) {
    engine::Log::Error("No text mesh pro component for traveled distance referenced in the inspector !", this);
  }
  if (!m_newBestScoreUI) engine::Log::Error("No new best score UI attached to the gameobject", this);
  if (!m_newBestScoreText) {
    engine::Log::Error("No text mesh pro component for new best score UI referenced in the inspector !", this);
  }
  if (!m_currencyGainText) {
    engine::Log::Error("No text mesh pro component for currency gain UI referenced in the inspector !", this);
  }
  m_totalCurrencyGained = 0;
}

void GameoverUIBrain::OnEnabled() {
  Listen<&GameoverUIBrain::UpdateGameOverUI>(CurrencyManager::OnComputedCurrency);
  Listen<&GameoverUIBrain::ResetTotalCurrencyGained>(GameManager::OnTitleScreen);
}

void GameoverUIBrain::UpdateGameOverUI(const SessionData& sessionData) {
  const bool isNew = sessionData.IsNewBestScore();
  // Both switches use the same flag, inverted for one of them, so the two blocks are never left
  // active together. The labels of the hidden block keep their earlier text.
  if (m_scoreUI) m_scoreUI->SetActive(!isNew);
  if (m_newBestScoreUI) m_newBestScoreUI->SetActive(isNew);
  if (isNew) {
    UpdateNewBestScore(sessionData.CurrentScore());
  } else {
    UpdateCurrentScore(sessionData.CurrentScore());
    UpdateCurrentBestScore(sessionData.BestScore());
  }
  // Adds rather than assigns: two events of 120 with no title screen between them show "+ 120",
  // then "+ 240".
  m_totalCurrencyGained = SaturatingAdd(m_totalCurrencyGained, sessionData.ComputedCurrency());
  UpdateCurrencyGainText(m_totalCurrencyGained);
  UpdatedTraveledDistance(sessionData);
}

void GameoverUIBrain::ResetTotalCurrencyGained() { m_totalCurrencyGained = 0; }

void GameoverUIBrain::UpdateNewBestScore(float score) {
  NumberText::ShowInteger(m_newBestScoreText.Get(), TruncateToInt32(score));
}

void GameoverUIBrain::UpdateCurrentScore(float score) {
  NumberText::ShowInteger(m_scoreText.Get(), TruncateToInt32(score));
}

void GameoverUIBrain::UpdateCurrentBestScore(float score) {
  NumberText::ShowInteger(m_bestScoreText.Get(), TruncateToInt32(score));
}

void GameoverUIBrain::UpdateCurrencyGainText(std::int32_t totalCurrencyGained) {
  NumberText::ShowInteger(m_currencyGainText.Get(), totalCurrencyGained, "+ ");
}

void GameoverUIBrain::UpdatedTraveledDistance(const SessionData& sessionData) {
  // The part of the computed currency that came from the run's duration rather than its score.
  const float distance = static_cast<float>(sessionData.ComputedCurrency()) - sessionData.CurrentScore();
  // Uses this event's currency, not the running total, so a later credit does not add to the
  // distance already shown. A computed currency of 150 with a score of 120 gives 30, written
  // without decimals.
  NumberText::ShowFixed(m_traveledDistanceText.Get(), distance, 0);
}

}  // namespace game
