#pragma once
// Collects the figures of every run from the game's events, for the run report: kills and perfect
// kills, missed strikes, hits taken and the tutorial during the run; the session record handed out at
// game over; the balance before the run and once it was paid; the purchases between runs; and the
// weapon's upgrade steps as each run starts. Also keeps the state the save started from.
// Hears GameStateManager.OnGameLoaded, CurrencyManager.OnCurrencyChanged and OnUpgradeBought,
// GameManager.OnGameStart, OnBroadcastedGameOverData and OnTitleScreen, Enemy.OnKilledWithPerfect,
// UpgradableWeaponWithPerfect.OnMissedStrike, TimingPlayer.OnBroadcastedPlayerCurrentHealth,
// TutorialTrigger.OnTutoDisplayed. Raises nothing.
#include <cstdint>
#include <vector>

#include "app/autoplay/Recording.h"
#include "app/autoplay/RunFigures.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SessionData.h"
#include "game/progression/GameState.h"

namespace game {
class UpgradableWeaponWithPerfect;
}

namespace app {

class RunRecorder : public engine::Component {
public:
  // The weapon whose upgrade steps each run reports; empty: they read 0.
  explicit RunRecorder(engine::Ref<game::UpgradableWeaponWithPerfect> weapon, std::size_t expectedRuns = 1);

  const std::vector<RunFigures>& Runs() const { return m_runs; }  // the finished runs, in order
  std::size_t FinishedRuns() const { return m_runs.size(); }
  bool IsInRun() const { return m_inRun; }
  std::int32_t Balance() const { return m_balance; }    // the last balance announced
  float BestScore() const { return m_bestScore; }       // the best known: from the save, then the runs
  const Recording::Start& StartState() const { return m_start; }  // as the save was loaded

protected:
  void OnEnabled() override;
  void OnDisabled() override;

private:
  void GameLoaded(const game::GameState& state);
  void CurrencyChanged(std::int32_t balance);
  void UpgradeBought(std::int32_t upgradeId);
  void GameStarted();
  void GameOverData(const game::SessionData& session);
  void TitleScreen();
  void EnemyKilled(engine::SceneObject& enemy, bool perfect);
  void MissedStrike();
  void HealthAnnounced(std::int32_t health);
  void TutorialDisplayed();

  engine::Ref<game::UpgradableWeaponWithPerfect> m_weapon;
  std::vector<RunFigures> m_runs;
  RunFigures m_current;
  Recording::Start m_start;
  std::int32_t m_balance = 0;
  float m_bestScore = 0.0f;
  std::int32_t m_purchases = 0;  // since the last run started
  std::int32_t m_health = 0;     // the player's health as last announced
  bool m_knowsHealth = false;
  bool m_inRun = false;
  bool m_paidOut = false;  // between a game over and the next title screen: the payout may still come
};

}  // namespace app
