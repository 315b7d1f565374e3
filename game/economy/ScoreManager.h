#pragma once
// The run's score. A scored kill takes the multiplier of the table row its combo falls in; a row with a
// new multiplier and a label is announced (OnMultiplierChanged, OnMultiplierChangedSFX), then the gauge
// level and OnScoreChanged go out. At game over OnBroadcastedScore hands the final score over, then it resets.
// Hears ComboManager.OnBroadcastedComboScore and GameManager.OnGameOver.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/economy/ScoringTable.h"

namespace game {

class ScoreManager : public engine::Component {
public:
  static inline engine::Event<std::string, float> OnScoreChanged;        // (current row's label, score)
  static inline engine::Event<std::string, float> OnMultiplierChanged;   // (new row's label, multiplier)
  static inline engine::Event<engine::Ref<const engine::AudioClip>> OnMultiplierChangedSFX;  // the new row's sound
  static inline engine::Event<float> OnBroadcastedComboGaugeLevel;       // 1 on entering a row, towards 0
  static inline engine::Event<std::string, float> OnBroadcastedScore;    // (empty text, final score)

  // comboCounter already counts the kill being scored; combo 0 with amount 0 is a combo break.
  void IncreaseScore(std::int32_t comboCounter, float scoreValue);
  void BroadcastScore();  // on game over, before ResetScore
  void ResetScore();
  // The first row whose threshold is above the combo, or the last row for any combo beyond the table;
  // a null row and index -1 only for an empty table.
  std::pair<const ScoringTable*, std::int32_t> GetScoringData(std::int32_t comboThreshold) const;
  void BroadcastComboGaugeLevel(std::int32_t comboValue, const ScoringTable& currentScoringData,
                                std::int32_t currentScoreTableIndex);
  void BroadcastUpdateUI(std::int32_t index);  // index is a combo value: its row becomes current and is shown
  void BroadcastMultiplierValue(const std::string& scoreText, float newMultiplier);

  float Score() const { return m_scoreValue; }
  std::int32_t CurrentScoreTableIndex() const { return m_currentScoreTableIndex; }

  // Authored rows, in ascending order of threshold; at least one.
  std::vector<ScoringTable> m_scoreTableArray;

protected:
  void OnCreated() override;
  void OnEnabled() override;

private:
  void SetCurrentRow(std::int32_t combo);

  float m_scoreValue = 0.0f;  // only whole numbers are ever added
  ScoringTable m_scoringDataBuffer;
  std::int32_t m_currentScoreTableIndex = 0;
  float m_previousMultiplierValue = 0.0f;  // the multiplier last announced; kept from run to run
};

}  // namespace game
