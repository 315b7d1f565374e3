#pragma once
// Fills the game-over screen from the finished run's figures: the score beside the previous best, or
// the new-best block alone; the distance (computed currency minus score, "F0"); and "+ N", the
// running total of currency credited since the title screen, which grows with the rewarded advert's
// second credit. Hears CurrencyManager.OnComputedCurrency and GameManager.OnTitleScreen.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/core/SessionData.h"

namespace game {

class GameoverUIBrain : public engine::Component {
public:
  void UpdateGameOverUI(const SessionData& sessionData);
  void ResetTotalCurrencyGained();
  void UpdateNewBestScore(float score);       // whole part, integer form
  void UpdateCurrentScore(float score);       // whole part, integer form
  void UpdateCurrentBestScore(float score);   // whole part, integer form
  void UpdateCurrencyGainText(std::int32_t totalCurrencyGained);  // "+ " and the number
  void UpdatedTraveledDistance(const SessionData& sessionData);

  std::int32_t TotalCurrencyGained() const { return m_totalCurrencyGained; }

  // Authored.
  engine::Ref<engine::SceneObject> m_scoreUI;  // shown when the run did not beat the best
  engine::Ref<engine::Label> m_bestScoreText;  // the best before this run
  engine::Ref<engine::Label> m_scoreText;
  engine::Ref<engine::SceneObject> m_newBestScoreUI;  // shown instead of m_scoreUI on a new best
  engine::Ref<engine::Label> m_newBestScoreText;
  engine::Ref<engine::Label> m_traveledDistanceText;
  engine::Ref<engine::Label> m_currencyGainText;

protected:
  void OnCreated() override;
  void OnEnabled() override;

private:
  std::int32_t m_totalCurrencyGained = 0;  // since the last title screen
};

}  // namespace game
