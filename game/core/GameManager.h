#pragma once
// The game flow: owns the three states (title screen, in game, game over), switches their canvases,
// raises OnGameStart, OnGameOver and OnTitleScreen, and keeps the current run's figures in its
// session. At game over it turns the final score and the run's duration into the run's currency and
// hands the record out on OnBroadcastedGameOverData.
// Hears: TimingPlayer.OnPlayerKilled, ScoreValue.OnScoreAmountGained, ScoreManager.OnBroadcastedScore,
// GameStateManager.OnGameLoaded, AdsUtility.OnAdMultiplierWatched, GeneralEvents.OnReplayClicked.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SessionData.h"

namespace game {

class GameState;

class GameManager : public engine::Component {
public:
  enum class GameplayState : std::int32_t { TITLE_SCREEN = 0, IN_GAME = 1, GAMEOVER = 2 };

  // The figures of the current run; BestScore survives from run to run.
  class Session {
  public:
    Session() { Reset(); }

    float SessionTimeElapsed() const { return m_sessionData.GameSessionDuration(); }
    float CurrentBestScore() const { return m_sessionData.BestScore(); }
    std::int32_t SessionCurrency() const { return m_sessionData.GainedCurrency(); }
    std::int32_t SessionComputedCurrency() const { return m_sessionData.ComputedCurrency(); }
    SessionData GetSessionData() const { return m_sessionData; }  // a copy

    void IncrementTimeElapsed(float deltaTime) { m_sessionData.m_gameSessionDuration += deltaTime; }
    void Reset();  // score, gained currency and duration to 0; best score and computed currency stay
    void ResetBestScore() { m_sessionData.m_bestScore = 0.0f; }
    void SetNewBestScore() { m_sessionData.m_bestScore = m_sessionData.m_currentScore; }
    // Saturates at the largest balance: a long run never wraps to a negative gain.
    void AddCurrency(std::int32_t amount) {
      const std::int64_t sum = std::int64_t{m_sessionData.m_gainedCurrency} + amount;
      m_sessionData.m_gainedCurrency = static_cast<std::int32_t>(
          std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    // Despite its name, sets the current score.
    void SetCurrentBestScore(std::int32_t currentScore) { m_sessionData.m_currentScore = static_cast<float>(currentScore); }
    // Whole current score plus the whole part of half the squared duration.
    void SetComputedCurrency();

  private:
    SessionData m_sessionData;
  };

  static inline GameManager* instance = nullptr;

  static inline engine::Event<> OnGameStart;
  static inline engine::Event<> OnGameOver;
  static inline engine::Event<> OnTitleScreen;
  static inline engine::Event<SessionData> OnBroadcastedGameOverData;  // once per game over, a copy

  GameplayState CurrentGameplayState() const { return m_gameplayState; }
  float TimeElapsed() const { return m_gameSession ? m_gameSession->SessionTimeElapsed() : 0.0f; }
  const Session& GetSession() const { return *m_gameSession; }

  void StartGame();   // bound to the play control
  void GameOver();    // on TimingPlayer.OnPlayerKilled
  void ToMainMenu();  // on the first frame and on replay
  void IncreaseSessionCurrency(float value);
  void SetBestScore(const std::string& scoreText, float scoreValue);  // scoreText is not used
  void GetBestScoreFromSave(const GameState& gameState);
  void IncreaseCurrencyByAds(std::int32_t addendumMultiplier);
  void ExecuteReplayAction();

  // Authored references.
  engine::Ref<engine::SceneObject> m_mainMenuCanvas;
  engine::Ref<engine::SceneObject> m_inGameCanvas;
  engine::Ref<engine::SceneObject> m_gameOverCanvas;

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

private:
  static void SetCanvasActive(const engine::Ref<engine::SceneObject>& canvas, bool active);

  GameplayState m_gameplayState = GameplayState::TITLE_SCREEN;
  std::unique_ptr<Session> m_gameSession;
};

}  // namespace game
