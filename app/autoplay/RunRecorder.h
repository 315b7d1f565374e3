#pragma once
// Collects the figures of every run from the game's events, for the run report: kills and perfect
// kills, missed strikes, hits taken and the tutorial during the run; the session record handed out at
// game over; the balance before the run and once it was paid; the purchases between runs; and the
// weapon's upgrade steps as each run starts. Also keeps the state the save started from. Asked to
// (KeepSeries), it also keeps each run's RunSeries: the counts per span of the run, the enemies on
// the road (sampled every frame) and every purchase of any kind.
// Hears GameStateManager.OnGameLoaded, CurrencyManager.OnCurrencyChanged, OnUpgradeBought,
// OnItemBought and OnBasicUpgradeBought,
// GameManager.OnGameStart, OnBroadcastedGameOverData and OnTitleScreen, Enemy.OnKilledWithPerfect,
// UpgradableWeaponWithPerfect.OnMissedStrike, TimingPlayer.OnBroadcastedPlayerCurrentHealth,
// TutorialTrigger.OnTutoDisplayed, AdsUtility.OnCurrencyGainedByAds. Raises nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/Recording.h"
#include "app/autoplay/RunFigures.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SessionData.h"
#include "game/progression/GameState.h"

namespace game {
class CurrencyManager;
class GameManager;
class Pool;
class UpgradableWeaponWithPerfect;
}  // namespace game

namespace app {

class RunRecorder : public engine::Component {
public:
  // The weapon whose upgrade steps each run reports; empty: they read 0. The currency manager names
  // the upgrades bought; empty: they are named by id.
  explicit RunRecorder(engine::Ref<game::UpgradableWeaponWithPerfect> weapon, std::size_t expectedRuns = 1,
                       engine::Ref<game::CurrencyManager> currency = {});

  // Keeps a RunSeries for every run from now on: `clock` gives the run's game time, the active
  // instances of `enemyPools` are the enemies on the road and what the pools hand out are the
  // spawns. Room for runs of `expectedRunSeconds` is reserved as each run starts, so that no frame
  // of such a run allocates.
  void KeepSeries(engine::Ref<game::GameManager> clock, std::vector<engine::Ref<game::Pool>> enemyPools,
                  float expectedRunSeconds);

  const std::vector<RunFigures>& Runs() const { return m_runs; }  // the finished runs, in order
  std::size_t FinishedRuns() const { return m_runs.size(); }
  // The finished runs whose figures are final: the last one's payout and advert bonus may still
  // come until the next title screen or game start.
  std::size_t SettledRuns() const { return m_runs.size() - (m_paidOut && !m_runs.empty() ? 1 : 0); }
  bool IsInRun() const { return m_inRun; }
  std::int32_t Balance() const { return m_balance; }    // the last balance announced
  float BestScore() const { return m_bestScore; }       // the best known: from the save, then the runs
  const Recording::Start& StartState() const { return m_start; }  // as the save was loaded

protected:
  void OnEnabled() override;
  void OnFrame() override;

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
  void AdvertBonus(std::int32_t amount);
  void ItemBought(std::int32_t itemId);
  void BasicUpgradeBought(std::int32_t basicUpgradeId);
  void AddPurchase(Purchase::Kind kind, std::int32_t id, std::string name);
  float RunSeconds() const;        // the run's game time by the clock; 0 without one
  std::uint64_t PoolHandouts() const;  // instances the enemy pools have handed out so far
  void CountSpawns();              // the handouts since the last count go to the current span
  void CloseSeries(float runSeconds);  // trims the series to the run's spans and averages the enemies
  template <class T>
  static T& SpanValue(std::vector<T>& series, std::size_t span);  // grows the series up to the span
  engine::Ref<game::UpgradableWeaponWithPerfect> m_weapon;
  std::vector<RunFigures> m_runs;
  RunFigures m_current;
  Recording::Start m_start;
  std::int32_t m_balance = 0;
  float m_bestScore = 0.0f;
  engine::Ref<game::CurrencyManager> m_currency;
  std::int32_t m_purchases = 0;  // since the last run started
  std::vector<BoughtStep> m_bought;  // since the last run started
  std::int32_t m_balanceBefore = 0;  // the balance before the last change: a purchase's price is the difference
  std::int32_t m_health = 0;     // the player's health as last announced
  bool m_knowsHealth = false;
  bool m_inRun = false;
  bool m_paidOut = false;  // between a game over and the next title screen: the payout may still come

  // The series, when kept.
  bool m_keepSeries = false;
  engine::Ref<game::GameManager> m_clock;
  std::vector<engine::Ref<game::Pool>> m_enemyPools;
  std::size_t m_expectedSpans = 0;
  std::vector<Purchase> m_purchaseLog;  // since the last run started
  std::vector<double> m_enemySeconds;   // per span: enemies on the road times game seconds
  std::vector<double> m_spanSeconds;    // per span: game seconds sampled
  std::uint64_t m_handouts = 0;         // the pools' handouts at the last count
};

}  // namespace app
