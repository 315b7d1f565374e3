#include "game/economy/ScoreManager.h"

#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Numbers.h"
#include "game/economy/ComboManager.h"

namespace game {

void ScoreManager::OnCreated() {
  if (m_scoreTableArray.empty()) engine::Log::Error("The scoring table has no row: kills score nothing !", this);
  m_scoreValue = 0.0f;
  // No row with a multiplier other than 0 equals this, so the first labelled row reached is
  // announced, even at a multiplier of 1.
  m_previousMultiplierValue = 0.0f;
  SetCurrentRow(0);
}

void ScoreManager::OnEnabled() {
  Listen<&ScoreManager::IncreaseScore>(ComboManager::OnBroadcastedComboScore);
  // In this order: the final score is handed over before it is cleared.
  Listen<&ScoreManager::BroadcastScore>(GameManager::OnGameOver);
  Listen<&ScoreManager::ResetScore>(GameManager::OnGameOver);
}

// The comparison is strict, so a threshold belongs to the next row. With thresholds 5 and 10,
// combo 4 gives index 0, combo 5 gives index 1, and combo 10 or more stays at index 1. The scan
// stops at the first match and so relies on ascending order.
std::pair<const ScoringTable*, std::int32_t> ScoreManager::GetScoringData(std::int32_t comboThreshold) const {
  if (m_scoreTableArray.empty()) return {nullptr, -1};
  const auto count = static_cast<std::int32_t>(m_scoreTableArray.size());
  for (std::int32_t index = 0; index < count; ++index) {
    const ScoringTable& row = m_scoreTableArray[static_cast<std::size_t>(index)];
    if (row.m_comboThreshold > comboThreshold) return {&row, index};
  }
  return {&m_scoreTableArray.back(), count - 1};
}

// Assigning keeps the buffer's text storage, so a label that fits never allocates on a kill.
void ScoreManager::SetCurrentRow(std::int32_t combo) {
  const auto [row, index] = GetScoringData(combo);
  if (!row) return;
  m_scoringDataBuffer = *row;
  m_currentScoreTableIndex = index;
}

void ScoreManager::IncreaseScore(std::int32_t comboCounter, float scoreValue) {
  if (m_scoreTableArray.empty()) return;
  SetCurrentRow(comboCounter);
  const ScoringTable& row = m_scoringDataBuffer;
  // Exact comparison: only a row with another multiplier is news. A silent row leaves the memory alone.
  if (row.m_multiplierValue != m_previousMultiplierValue && !row.m_scoreText.empty()) {
    BroadcastMultiplierValue(row.m_scoreText, row.m_multiplierValue);
    OnMultiplierChangedSFX.Raise(row.m_scoreSFX);
    // Only announced multipliers are remembered: going from a labelled 2 to a silent 3 and back to
    // 2 announces nothing the second time.
    m_previousMultiplierValue = row.m_multiplierValue;
  }
  BroadcastComboGaugeLevel(comboCounter, row, m_currentScoreTableIndex);
  // The fraction of each kill is dropped before adding: 1.5 times 5 is 7.5 and adds 7. A combo
  // break adds 0 but still refreshes gauge and label.
  m_scoreValue += static_cast<float>(TruncateToInt32(row.m_multiplierValue * scoreValue));
  BroadcastUpdateUI(comboCounter);
}

void ScoreManager::BroadcastComboGaugeLevel(std::int32_t comboValue, const ScoringTable& currentScoringData,
                                            std::int32_t currentScoreTableIndex) {
  const auto last = static_cast<std::int32_t>(m_scoreTableArray.size()) - 1;
  float level = 0.0f;
  // The last row has no next row to fill towards; it is tested first so that a one-row table stays at 0.
  if (currentScoreTableIndex >= last) {
    level = 0.0f;
  } else if (currentScoreTableIndex <= 0) {
    // The first row starts at combo 0: with threshold 5, combo 2 gives 1 - 2/5 = 0.6.
    level = 1.0f - static_cast<float>(comboValue) / static_cast<float>(currentScoringData.m_comboThreshold);
  } else {
    const float start =
        static_cast<float>(m_scoreTableArray[static_cast<std::size_t>(currentScoreTableIndex - 1)].m_comboThreshold);
    const float end = static_cast<float>(currentScoringData.m_comboThreshold);
    // For a middle row from 5 to 10, combo 7 gives 1 - 2/5 = 0.6. The lookup guarantees start <=
    // combo < end, so the divisor is above 0.
    level = 1.0f - (static_cast<float>(comboValue) - start) / (end - start);
  }
  OnBroadcastedComboGaugeLevel.Raise(level);
}

void ScoreManager::BroadcastUpdateUI(std::int32_t index) {
  if (m_scoreTableArray.empty()) return;
  SetCurrentRow(index);
  OnScoreChanged.Raise(m_scoringDataBuffer.m_scoreText, m_scoreValue);
}

void ScoreManager::BroadcastMultiplierValue(const std::string& scoreText, float newMultiplier) {
  OnMultiplierChanged.Raise(scoreText, newMultiplier);
}

void ScoreManager::BroadcastScore() {
  static const std::string NO_TEXT;
  OnBroadcastedScore.Raise(NO_TEXT, m_scoreValue);
}

void ScoreManager::ResetScore() {
  m_scoreValue = 0.0f;
  // Combo 0 brings back the first row. The last announced multiplier is not cleared, so a new run
  // that begins with the same one does not announce it again.
  BroadcastUpdateUI(0);
}

}  // namespace game
