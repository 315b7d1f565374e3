#include "app/autoplay/RunRecorder.h"

#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "game/world/Enemy.h"

namespace app {

using R = RunRecorder;

RunRecorder::RunRecorder(engine::Ref<game::UpgradableWeaponWithPerfect> weapon, std::size_t expectedRuns)
    : m_weapon(weapon) {
  m_runs.reserve(expectedRuns);
}

void RunRecorder::OnEnabled() {
  game::GameStateManager::OnGameLoaded.Subscribe<&R::GameLoaded>(this);
  game::CurrencyManager::OnCurrencyChanged.Subscribe<&R::CurrencyChanged>(this);
  game::CurrencyManager::OnUpgradeBought.Subscribe<&R::UpgradeBought>(this);
  game::GameManager::OnGameStart.Subscribe<&R::GameStarted>(this);
  game::GameManager::OnBroadcastedGameOverData.Subscribe<&R::GameOverData>(this);
  game::GameManager::OnTitleScreen.Subscribe<&R::TitleScreen>(this);
  game::Enemy::OnKilledWithPerfect.Subscribe<&R::EnemyKilled>(this);
  game::UpgradableWeaponWithPerfect::OnMissedStrike.Subscribe<&R::MissedStrike>(this);
  game::TimingPlayer::OnBroadcastedPlayerCurrentHealth.Subscribe<&R::HealthAnnounced>(this);
  game::TutorialTrigger::OnTutoDisplayed.Subscribe<&R::TutorialDisplayed>(this);
}

void RunRecorder::OnDisabled() {
  game::GameStateManager::OnGameLoaded.Unsubscribe<&R::GameLoaded>(this);
  game::CurrencyManager::OnCurrencyChanged.Unsubscribe<&R::CurrencyChanged>(this);
  game::CurrencyManager::OnUpgradeBought.Unsubscribe<&R::UpgradeBought>(this);
  game::GameManager::OnGameStart.Unsubscribe<&R::GameStarted>(this);
  game::GameManager::OnBroadcastedGameOverData.Unsubscribe<&R::GameOverData>(this);
  game::GameManager::OnTitleScreen.Unsubscribe<&R::TitleScreen>(this);
  game::Enemy::OnKilledWithPerfect.Unsubscribe<&R::EnemyKilled>(this);
  game::UpgradableWeaponWithPerfect::OnMissedStrike.Unsubscribe<&R::MissedStrike>(this);
  game::TimingPlayer::OnBroadcastedPlayerCurrentHealth.Unsubscribe<&R::HealthAnnounced>(this);
  game::TutorialTrigger::OnTutoDisplayed.Unsubscribe<&R::TutorialDisplayed>(this);
}

void RunRecorder::GameLoaded(const game::GameState& state) {
  m_start.tutorialPlayed = game::TutorialTrigger::HasPlayedTuto();
  m_start.balance = state.m_hardCurrency;
  // The game flow keeps the saved best as a whole number, and so does the report.
  m_start.bestScore = static_cast<std::int32_t>(state.m_bestScore);
  m_start.upgradeSteps.clear();
  if (state.m_upgradeIds) {
    for (const auto& upgrade : *state.m_upgradeIds) m_start.upgradeSteps.emplace_back(upgrade.m_id, upgrade.m_step);
  }
  m_bestScore = static_cast<float>(m_start.bestScore);
}

void RunRecorder::CurrencyChanged(std::int32_t balance) {
  m_balance = balance;
  // The payout, or an advert's bonus, of the run just finished.
  if (m_paidOut && !m_runs.empty()) m_runs.back().balanceAfter = balance;
}

void RunRecorder::UpgradeBought(std::int32_t /*upgradeId*/) { ++m_purchases; }

void RunRecorder::GameStarted() {
  m_current = RunFigures{};
  m_current.balanceBefore = m_balance;
  m_current.upgradesBought = m_purchases;
  m_purchases = 0;
  m_current.startFrame = GetTime().FrameCount();
  if (const game::UpgradableWeaponWithPerfect* weapon = m_weapon.Get()) {
    m_current.rangeStep = weapon->RangeUpgradeIndex();
    m_current.weaponRange = weapon->Range();
    m_current.recoveryStep = weapon->RecoveryTimeUpgradeIndex();
    m_current.weaponRecoverySeconds = weapon->RecoveryTime();
  }
  m_inRun = true;
  m_paidOut = false;
}

void RunRecorder::GameOverData(const game::SessionData& session) {
  if (!m_inRun) return;
  m_inRun = false;
  m_current.score = session.CurrentScore();
  m_current.durationSeconds = session.GameSessionDuration();
  m_current.computedCurrency = session.ComputedCurrency();
  m_current.gainedCurrency = session.GainedCurrency();
  m_current.bestScoreBefore = session.BestScore();
  m_current.newBest = session.IsNewBestScore();
  m_current.balanceAfter = m_balance;  // already paid if the currency manager heard the record first
  m_current.endFrame = GetTime().FrameCount();
  if (m_current.newBest) m_bestScore = m_current.score;
  m_runs.push_back(m_current);
  m_paidOut = true;
}

void RunRecorder::TitleScreen() { m_paidOut = false; }

void RunRecorder::EnemyKilled(engine::SceneObject& /*enemy*/, bool perfect) {
  if (!m_inRun) return;
  ++m_current.kills;
  if (perfect) ++m_current.perfectKills;
}

void RunRecorder::MissedStrike() {
  if (m_inRun) ++m_current.misses;
}

// Health is announced before the hit's own events, so the last hit is counted before the game over
// that it causes closes the run.
void RunRecorder::HealthAnnounced(std::int32_t health) {
  if (m_inRun && m_knowsHealth && health < m_health) m_current.hitsTaken += m_health - health;
  m_health = health;
  m_knowsHealth = true;
}

void RunRecorder::TutorialDisplayed() {
  if (m_inRun) m_current.tutorialShown = true;
}

}  // namespace app
