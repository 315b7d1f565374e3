#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GeneralEvents.h"
#include "game/core/Numbers.h"
#include "game/economy/AdsUtility.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreValue.h"
#include "game/player/TimingPlayer.h"
#include "game/progression/GameStateManager.h"

namespace game {

// Clears what one run accumulates. The best score and the last computed payout are left alone.
void GameManager::Session::Reset() {
  m_sessionData.m_currentScore = 0.0f;
  m_sessionData.m_gainedCurrency = 0;
  m_sessionData.m_gameSessionDuration = 0.0f;
}

void GameManager::Session::SetComputedCurrency() {
  const float duration = m_sessionData.m_gameSessionDuration;
  // The time bonus grows with the square of the run: a score of 100.9 after 9 s pays 100 + 40 =
  // 140, since 40.5 loses its fraction before the sum.
  const float halfSquare = (duration * duration) * 0.5f;
  // Each term is truncated on its own; their sum saturates too (two terms near the 32-bit limit, a
  // run of 65,536 s or more, would otherwise wrap to a negative payout) and a payout is never negative.
  m_sessionData.m_computedCurrency =
      std::max(0, SaturatingAdd(TruncateToInt32(m_sessionData.m_currentScore), TruncateToInt32(halfSquare)));
}

void GameManager::OnCreated() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    GetScene().Destroy(GetObject());  // at the end of the frame; the rest still runs
  }
  // Made even for a duplicate, because the handlers and OnFrame use the session without a null
  // check.
  m_gameSession = std::make_unique<Session>();
  GetTime().SetTargetFrameRate(60);
}

void GameManager::OnDestroyed() {
  // A duplicate being destroyed must not clear the survivor's pointer.
  if (instance == this) instance = nullptr;
}

void GameManager::OnEnabled() {
  Listen<&GameManager::GameOver>(TimingPlayer::OnPlayerKilled);
  Listen<&GameManager::IncreaseSessionCurrency>(ScoreValue::OnScoreAmountGained);
  Listen<&GameManager::SetBestScore>(ScoreManager::OnBroadcastedScore);
  Listen<&GameManager::GetBestScoreFromSave>(GameStateManager::OnGameLoaded);
  Listen<&GameManager::IncreaseCurrencyByAds>(AdsUtility::OnAdMultiplierWatched);
  Listen<&GameManager::ExecuteReplayAction>(GeneralEvents::OnReplayClicked);
}

void GameManager::OnFirstFrame() {
  if (!m_mainMenuCanvas) engine::Log::Error("The main menu canvas reference is missing in the inspector !", this);
  if (!m_inGameCanvas) engine::Log::Error("The in game canvas reference is missing in the inspector !", this);
  if (!m_gameOverCanvas) engine::Log::Error("The game over canvas reference is missing in the inspector !", this);
  ToMainMenu();
}

void GameManager::OnFrame() {
  // Time on the title and game-over screens does not count towards the payout.
  if (m_gameplayState == GameplayState::IN_GAME) m_gameSession->IncrementTimeElapsed(GetTime().DeltaTime());
}

// A missing canvas is reported on the first frame; switching simply skips it.
void GameManager::SetCanvasActive(const engine::Ref<engine::SceneObject>& canvas, bool active) {
  if (canvas) canvas->SetActive(active);
}

void GameManager::StartGame() {
  m_gameSession->Reset();
  m_gameplayState = GameplayState::IN_GAME;
  SetCanvasActive(m_mainMenuCanvas, false);
  SetCanvasActive(m_inGameCanvas, true);
  // Raised last, so listeners find a cleared session, the new state and the in-game canvas already
  // shown.
  OnGameStart.Raise();
}

void GameManager::GameOver() {
  // Set before the event, so listeners already see the run as over.
  m_gameplayState = GameplayState::GAMEOVER;
  SetCanvasActive(m_gameOverCanvas, true);
  OnGameOver.Raise();  // the score manager's broadcast reaches SetBestScore in here
  // Hidden only after the event, so the in-game canvas is still active while the listeners run.
  SetCanvasActive(m_inGameCanvas, false);
}

void GameManager::ToMainMenu() {
  m_gameplayState = GameplayState::TITLE_SCREEN;
  // Raised before the canvases change, unlike in StartGame: listeners run while the previous
  // screen is still up.
  OnTitleScreen.Raise();
  SetCanvasActive(m_gameOverCanvas, false);
  SetCanvasActive(m_inGameCanvas, false);
  SetCanvasActive(m_mainMenuCanvas, true);
}

// Each gain is truncated by itself, so two gains of 0.9 add nothing.
void GameManager::IncreaseSessionCurrency(float value) { m_gameSession->AddCurrency(TruncateToInt32(value)); }

void GameManager::SetBestScore(const std::string& /*scoreText*/, float scoreValue) {
  // The order matters: the score is stored before the payout is computed from it, and both before
  // the session data is broadcast.
  m_gameSession->SetCurrentBestScore(TruncateToInt32(scoreValue));
  m_gameSession->SetComputedCurrency();
  // Listeners still see the previous best in BestScore and decide with IsNewBestScore().
  OnBroadcastedGameOverData.Raise(m_gameSession->GetSessionData());
  if (m_gameSession->GetSessionData().IsNewBestScore()) m_gameSession->SetNewBestScore();
}

void GameManager::GetBestScoreFromSave(const GameState& gameState) {
  m_gameSession->SetCurrentBestScore(TruncateToInt32(gameState.m_bestScore));
  // No IsNewBestScore test here: the saved value is taken as the best without comparing.
  m_gameSession->SetNewBestScore();
}

void GameManager::IncreaseCurrencyByAds(std::int32_t addendumMultiplier) {
  // The base is the computed payout, not the currency gained during play.
  AdsUtility::GainCurrencyWithAdsMultiplier(addendumMultiplier, m_gameSession->SessionComputedCurrency());
}

void GameManager::ExecuteReplayAction() { ToMainMenu(); }

}  // namespace game
