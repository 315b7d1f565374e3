#pragma once
// The figures of one run, handed out by copy: the final score (a whole number), the best score known
// to the session, the run's duration in game seconds, the sum of the kills' amounts and the currency
// the run earned.
#include <cstdint>

namespace game {

struct SessionData {
  float m_currentScore = 0.0f;
  float m_bestScore = 0.0f;
  float m_gameSessionDuration = 0.0f;  // game seconds spent in game this run
  std::int32_t m_gainedCurrency = 0;
  std::int32_t m_computedCurrency = 0;

  float CurrentScore() const { return m_currentScore; }
  void CurrentScore(float value) { m_currentScore = value; }
  float BestScore() const { return m_bestScore; }
  void BestScore(float value) { m_bestScore = value; }
  float GameSessionDuration() const { return m_gameSessionDuration; }
  void GameSessionDuration(float value) { m_gameSessionDuration = value; }
  std::int32_t GainedCurrency() const { return m_gainedCurrency; }
  void GainedCurrency(std::int32_t value) { m_gainedCurrency = value; }
  std::int32_t ComputedCurrency() const { return m_computedCurrency; }
  void ComputedCurrency(std::int32_t value) { m_computedCurrency = value; }

  bool IsNewBestScore() const { return m_currentScore > m_bestScore; }  // an equal score is no new best
};

}  // namespace game
