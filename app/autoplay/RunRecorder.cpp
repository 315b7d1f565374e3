#include "app/autoplay/RunRecorder.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Numbers.h"
#include "game/economy/AdsUtility.h"
#include "game/economy/CurrencyManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/BasicUpgradeData.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "game/world/Enemy.h"
#include "game/world/Pool.h"

namespace app {

using R = RunRecorder;

RunRecorder::RunRecorder(engine::Ref<game::UpgradableWeaponWithPerfect> weapon, std::size_t expectedRuns,
                         engine::Ref<game::CurrencyManager> currency)
    : m_weapon(weapon), m_currency(currency) {
  m_runs.reserve(expectedRuns);
}

void RunRecorder::KeepSeries(engine::Ref<game::GameManager> clock, std::vector<engine::Ref<game::Pool>> enemyPools,
                             float expectedRunSeconds) {
  m_keepSeries = true;
  m_clock = clock;
  m_enemyPools = std::move(enemyPools);
  // A run lasts a little beyond the bot's time limit: the enemies still have to reach the player.
  m_expectedSpans = RunSeries::SpanCount(expectedRunSeconds) + 2;
  m_handouts = PoolHandouts();
}

void RunRecorder::OnEnabled() {
  Listen<&R::GameLoaded>(game::GameStateManager::OnGameLoaded);
  Listen<&R::CurrencyChanged>(game::CurrencyManager::OnCurrencyChanged);
  Listen<&R::UpgradeBought>(game::CurrencyManager::OnUpgradeBought);
  Listen<&R::GameStarted>(game::GameManager::OnGameStart);
  Listen<&R::GameOverData>(game::GameManager::OnBroadcastedGameOverData);
  Listen<&R::TitleScreen>(game::GameManager::OnTitleScreen);
  Listen<&R::EnemyKilled>(game::Enemy::OnKilledWithPerfect);
  Listen<&R::MissedStrike>(game::UpgradableWeaponWithPerfect::OnMissedStrike);
  Listen<&R::HealthAnnounced>(game::TimingPlayer::OnBroadcastedPlayerCurrentHealth);
  Listen<&R::TutorialDisplayed>(game::TutorialTrigger::OnTutoDisplayed);
  Listen<&R::AdvertBonus>(game::AdsUtility::OnCurrencyGainedByAds);
  Listen<&R::ItemBought>(game::CurrencyManager::OnItemBought);
  Listen<&R::BasicUpgradeBought>(game::CurrencyManager::OnBasicUpgradeBought);
}

void RunRecorder::GameLoaded(const game::GameState& state) {
  m_start.tutorialPlayed = game::TutorialTrigger::HasPlayedTuto();
  m_start.balance = state.m_hardCurrency;
  // The game flow keeps the saved best as a whole number, and so does the report; a plain cast of a
  // float beyond the 32-bit range would be undefined.
  m_start.bestScore = game::TruncateToInt32(state.m_bestScore);
  m_start.upgradeSteps.clear();
  if (state.m_upgradeIds) {
    for (const auto& upgrade : *state.m_upgradeIds) m_start.upgradeSteps.emplace_back(upgrade.m_id, upgrade.m_step);
  }
  m_bestScore = static_cast<float>(m_start.bestScore);
}

void RunRecorder::CurrencyChanged(std::int32_t balance) {
  m_balanceBefore = m_balance;
  m_balance = balance;
  // The payout, or an advert's bonus, of the run just finished.
  if (m_paidOut && !m_runs.empty()) m_runs.back().balanceAfter = balance;
}

// The currency manager charges the step, announcing the new balance, before it raises OnUpgradeBought.
void RunRecorder::UpgradeBought(std::int32_t upgradeId) {
  ++m_purchases;
  const game::CurrencyManager* currency = m_currency.Get();
  const game::WeaponUpgradeData* track =
      currency && currency->m_UpgradeData ? currency->m_UpgradeData->GetUpgradeData(upgradeId) : nullptr;
  std::string name = track ? track->m_name : "upgrade " + std::to_string(upgradeId);
  m_bought.push_back({name, m_balanceBefore - m_balance});
  AddPurchase(Purchase::Kind::UPGRADE, upgradeId, std::move(name));
}

// Like an upgrade step, an item and a basic upgrade are announced once paid for.
void RunRecorder::ItemBought(std::int32_t itemId) {
  const game::CurrencyManager* currency = m_currency.Get();
  const game::BuyableObjectData* item =
      currency && currency->m_customizationData ? currency->m_customizationData->GetBuyableData(itemId) : nullptr;
  AddPurchase(Purchase::Kind::ITEM, itemId, item ? item->m_name : "item " + std::to_string(itemId));
}

void RunRecorder::BasicUpgradeBought(std::int32_t basicUpgradeId) {
  const game::CurrencyManager* currency = m_currency.Get();
  const game::BasicUpgradeData* upgrade =
      currency && currency->m_UpgradeData ? currency->m_UpgradeData->GetBasicUpgradeData(basicUpgradeId) : nullptr;
  AddPurchase(Purchase::Kind::BASIC_UPGRADE, basicUpgradeId,
              upgrade ? upgrade->m_name : "basic upgrade " + std::to_string(basicUpgradeId));
}

void RunRecorder::AddPurchase(Purchase::Kind kind, std::int32_t id, std::string name) {
  if (m_keepSeries) m_purchaseLog.push_back({kind, id, std::move(name), m_balanceBefore - m_balance});
}

float RunRecorder::RunSeconds() const {
  const game::GameManager* clock = m_clock.Get();
  return clock ? clock->TimeElapsed() : 0.0f;
}

std::uint64_t RunRecorder::PoolHandouts() const {
  std::uint64_t handouts = 0;
  for (const auto& pool : m_enemyPools) handouts += pool ? pool->HandedOut() : 0;
  return handouts;
}

template <class T>
T& RunRecorder::SpanValue(std::vector<T>& series, std::size_t span) {
  if (series.size() <= span) series.resize(span + 1, T{});  // within the reserved room but for a long run
  return series[span];
}

void RunRecorder::CountSpawns() {
  const std::uint64_t handouts = PoolHandouts();
  if (m_inRun && handouts > m_handouts) {
    SpanValue(m_current.series.spawns, RunSeries::SpanOf(RunSeconds())) += static_cast<std::int32_t>(handouts - m_handouts);
  }
  m_handouts = handouts;
}

// After every authored component's frame: the game clock has advanced, the spawner has sent this
// frame's enemies (a spawn point's later ones, sent by its routine, are counted on the next frame).
void RunRecorder::OnFrame() {
  if (!m_keepSeries) return;
  CountSpawns();
  if (!m_inRun) return;
  const float step = GetTime().DeltaTime();
  if (!(step > 0.0f)) return;  // a frozen frame (the tutorial's pause) adds no run time
  std::int32_t alive = 0;
  for (const auto& pool : m_enemyPools) {
    if (!pool) continue;
    for (const auto& instance : pool->PooledObjects()) {
      if (instance && instance->ActiveInHierarchy()) ++alive;
    }
  }
  // The frame's step ran from (now - step) to now: its middle names the span it belongs to.
  const std::size_t span = RunSeries::SpanOf(RunSeconds() - 0.5f * step);
  SpanValue(m_enemySeconds, span) += static_cast<double>(alive) * step;
  SpanValue(m_spanSeconds, span) += step;
}

void RunRecorder::CloseSeries(float runSeconds) {
  RunSeries& series = m_current.series;
  const std::size_t spans = RunSeries::SpanCount(runSeconds);
  // An event at the run's very last instant, when that is a whole number of spans, reads as the
  // span after the last one: it belongs to the last.
  const auto fold = [spans](auto& values) {
    using Value = typename std::decay_t<decltype(values)>::value_type;
    for (std::size_t i = spans; i < values.size(); ++i) values[spans - 1] += values[i];
    values.resize(spans, Value{});
  };
  fold(series.kills);
  fold(series.perfectKills);
  fold(series.hitsTaken);
  fold(series.spawns);
  fold(m_enemySeconds);
  fold(m_spanSeconds);
  series.enemiesAlive.assign(spans, 0.0f);
  for (std::size_t i = 0; i < spans; ++i) {
    if (m_spanSeconds[i] > 0.0) series.enemiesAlive[i] = static_cast<float>(m_enemySeconds[i] / m_spanSeconds[i]);
  }
}

void RunRecorder::GameStarted() {
  m_current = RunFigures{};
  m_current.balanceBefore = m_balance;
  m_current.upgradesBought = m_purchases;
  m_current.bought = std::move(m_bought);
  m_bought.clear();
  m_purchases = 0;
  if (m_keepSeries) {
    RunSeries& series = m_current.series;
    series.purchases = std::move(m_purchaseLog);
    m_purchaseLog.clear();
    for (auto* counts : {&series.kills, &series.perfectKills, &series.hitsTaken, &series.spawns}) {
      counts->reserve(m_expectedSpans);
    }
    series.enemiesAlive.reserve(m_expectedSpans);
    m_enemySeconds.assign(1, 0.0);
    m_enemySeconds.reserve(m_expectedSpans);
    m_spanSeconds.assign(1, 0.0);
    m_spanSeconds.reserve(m_expectedSpans);
  }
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
  m_current.series.endedAlive = m_knowsHealth && m_health > 0;
  if (m_keepSeries) {
    // The spawns since this frame's count still belong to the run, which the game over closes now.
    CountSpawns();
    CloseSeries(m_current.durationSeconds);
  }
  if (m_current.newBest) m_bestScore = m_current.score;
  m_runs.push_back(m_current);
  m_paidOut = true;
}

void RunRecorder::TitleScreen() { m_paidOut = false; }

void RunRecorder::EnemyKilled(engine::SceneObject& /*enemy*/, bool perfect) {
  if (!m_inRun) return;
  ++m_current.kills;
  if (perfect) ++m_current.perfectKills;
  if (m_keepSeries) {
    const std::size_t span = RunSeries::SpanOf(RunSeconds());
    ++SpanValue(m_current.series.kills, span);
    if (perfect) ++SpanValue(m_current.series.perfectKills, span);
  }
}

void RunRecorder::MissedStrike() {
  if (m_inRun) ++m_current.misses;
}

// Health is announced before the hit's own events, so the last hit is counted before the game over
// that it causes closes the run.
void RunRecorder::HealthAnnounced(std::int32_t health) {
  if (m_inRun && m_knowsHealth && health < m_health) {
    m_current.hitsTaken += m_health - health;
    if (m_keepSeries) SpanValue(m_current.series.hitsTaken, RunSeries::SpanOf(RunSeconds())) += m_health - health;
  }
  m_health = health;
  m_knowsHealth = true;
}

// Heard once the currency manager has added it (it subscribed first), so balanceAfter holds it too.
void RunRecorder::AdvertBonus(std::int32_t amount) {
  if (m_paidOut && !m_runs.empty()) m_runs.back().adReward += amount;
}

void RunRecorder::TutorialDisplayed() {
  if (m_inRun) m_current.tutorialShown = true;
}

}  // namespace app
