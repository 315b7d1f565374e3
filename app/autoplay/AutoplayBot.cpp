#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <limits>

#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/UpgradeData.h"
#include "game/ui/hud/TutorialTrigger.h"
#include "game/world/Pool.h"

namespace app {

namespace {
using State = game::GameManager::GameplayState;

constexpr std::uint32_t BOT_SEED_MIX = 0x9E3779B9u;  // the bot's draws differ from the game's for one seed
constexpr std::size_t RESERVED_WATCHED = 256;
constexpr float TAPS_PER_SECOND_RESERVED = 8.0f;  // far more than enemies come: the log never grows in a run
constexpr std::size_t MAX_RESERVED_ACTIONS = 1u << 20;
}  // namespace

AutoplayBot::AutoplayBot(SceneHandles handles, Orders orders)
    : m_handles(std::move(handles)), m_orders(orders), m_random(orders.seed ^ BOT_SEED_MIX) {}

void AutoplayBot::OnCreated() {
  const double perRun = static_cast<double>(m_orders.maxSeconds) * TAPS_PER_SECOND_RESERVED + 64.0;
  const double wanted = perRun * std::max(1, m_orders.runs);
  m_actions.reserve(static_cast<std::size_t>(std::min(wanted, static_cast<double>(MAX_RESERVED_ACTIONS))));
  m_watched.reserve(RESERVED_WATCHED);
}

void AutoplayBot::OnEnabled() {
  game::TutorialTrigger::OnTutoDisplayed.Subscribe<&AutoplayBot::TutorialDisplayed>(this);
  game::TutorialTrigger::OnTutoFinished.Subscribe<&AutoplayBot::TutorialFinished>(this);
}

void AutoplayBot::OnDisabled() {
  game::TutorialTrigger::OnTutoDisplayed.Unsubscribe<&AutoplayBot::TutorialDisplayed>(this);
  game::TutorialTrigger::OnTutoFinished.Unsubscribe<&AutoplayBot::TutorialFinished>(this);
}

// The freeze comes from a contact in the physics step: the tap waits for the bot's own frame.
void AutoplayBot::TutorialDisplayed() {
  m_tutorialTapDue = true;
  m_tutorialFrames = 0;
}

void AutoplayBot::TutorialFinished() {
  m_tutorialPending = false;
  m_tutorialTapDue = false;
}

void AutoplayBot::Perform(PlayerAction action) {
  action.Perform(m_handles);
  m_actions.push_back(action);
  m_framesSincePress = 0;
}

void AutoplayBot::Press(PlayerAction::Kind kind, std::int32_t upgradeId) {
  PlayerAction action;
  action.kind = kind;
  action.frame = GetTime().FrameCount();
  action.upgradeId = upgradeId;
  Perform(action);
}

void AutoplayBot::OnFrame() {
  const game::GameManager* manager = m_handles.gameManager.Get();
  if (!manager) return;
  const State state = manager->CurrentGameplayState();
  if (!m_knowsState || state != m_state) {
    m_state = state;
    m_knowsState = true;
    m_framesInState = 0;
    m_framesSincePress = 0;
    if (state == State::TITLE_SCREEN) m_shopClosed = !m_orders.spend;
    if (state == State::IN_GAME) BeginRun();
  }
  ++m_framesInState;
  ++m_framesSincePress;
  switch (state) {
    case State::TITLE_SCREEN: OnTitleScreenFrame(); return;
    case State::IN_GAME: OnRunFrame(); return;
    case State::GAMEOVER: OnGameOverFrame(); return;
  }
}

void AutoplayBot::OnTitleScreenFrame() {
  if (m_runsStarted >= m_orders.runs || m_framesSincePress < MENU_FRAMES) return;
  if (!m_shopClosed) {
    // A press the shop refused (or one that bought nothing) closes the shop for this visit.
    if (m_pressedUpgradeId >= 0 && game::GameStateManager::IsReady() &&
        game::GameStateManager::GameState().GetUpgradeIndex(m_pressedUpgradeId) == m_pressedUpgradeStep) {
      m_shopClosed = true;
    }
    m_pressedUpgradeId = -1;
    if (!m_shopClosed && BuyCheapestUpgrade()) return;
    m_shopClosed = true;
  }
  ++m_runsStarted;
  Press(PlayerAction::Kind::PLAY);
}

bool AutoplayBot::BuyCheapestUpgrade() {
  const game::CurrencyManager* currency = m_handles.currencyManager.Get();
  if (!currency || !currency->m_UpgradeData || !game::GameStateManager::IsReady()) return false;
  const game::GameState& state = game::GameStateManager::GameState();
  const std::int32_t balance = currency->CurrentHardCurrencyAmount();
  const game::WeaponUpgradeData* cheapest = nullptr;
  std::int32_t cheapestPrice = std::numeric_limits<std::int32_t>::max();
  for (const auto& track : currency->m_UpgradeData->m_upgradeDataList) {
    // The price of the step after the stored one, as the currency manager charges it.
    const int next = state.GetUpgradeIndex(track->m_uniqueId) + 1;
    if (next < 0 || next >= track->GetNumberOfUpgrades()) continue;
    const std::int32_t price = track->m_upgradeStateList[static_cast<std::size_t>(next)].m_price;
    if (price <= balance && price < cheapestPrice) {
      cheapest = track.get();
      cheapestPrice = price;
    }
  }
  if (!cheapest) return false;
  m_pressedUpgradeId = cheapest->m_uniqueId;
  m_pressedUpgradeStep = state.GetUpgradeIndex(cheapest->m_uniqueId);
  Press(PlayerAction::Kind::UPGRADE, cheapest->m_uniqueId);
  return true;
}

void AutoplayBot::OnGameOverFrame() {
  if (m_runsStarted < m_orders.runs && m_framesInState >= GAME_OVER_FRAMES) Press(PlayerAction::Kind::REPLAY);
}

void AutoplayBot::BeginRun() {
  WatchPools();
  for (Watched& watched : m_watched) {
    watched.seenLastFrame = false;
    watched.decided = false;
    watched.tapPending = false;
  }
  if (const game::UpgradableWeaponWithPerfect* weapon = m_handles.weapon.Get()) {
    m_zoneCentre = weapon->PerfectOverlapBoxPosition();
    m_zoneHalfSize = weapon->PerfectOverlapBoxScale() * 0.5f;
  }
  if (const game::TimingPlayer* player = m_handles.player.Get()) {
    m_roadAxis = m_zoneCentre.z >= player->GetTransform().Position().z ? 1.0f : -1.0f;
  }
  m_tutorialPending = m_handles.tutorialTrigger && !game::TutorialTrigger::HasPlayedTuto();
  m_tutorialTapDue = false;
  m_handsOff = false;
}

void AutoplayBot::WatchPools() {
  std::size_t count = 0;
  for (const auto& pool : m_handles.enemyPools) count += pool ? pool->PooledObjects().size() : 0;
  if (count == m_pooledCount && !m_watched.empty()) return;
  m_pooledCount = count;
  m_watched.clear();
  for (const auto& pool : m_handles.enemyPools) {
    if (!pool) continue;
    for (const auto& instance : pool->PooledObjects()) {
      if (!instance) continue;
      Watched watched;
      watched.enemy = instance;
      watched.collider = instance->GetComponentInChildren<engine::Collider>(true);
      m_watched.push_back(watched);
    }
  }
}

void AutoplayBot::OnRunFrame() {
  // A pool that grew has instances the bot does not follow yet.
  std::size_t count = 0;
  for (const auto& pool : m_handles.enemyPools) count += pool ? pool->PooledObjects().size() : 0;
  if (count != m_pooledCount) WatchPools();

  if (!m_handsOff && m_handles.gameManager->TimeElapsed() >= m_orders.maxSeconds) m_handsOff = true;

  // The tutorial's tap is played even past the time limit: until it comes the game stays frozen.
  if (m_tutorialTapDue && ++m_tutorialFrames >= TUTORIAL_READ_FRAMES) {
    m_tutorialTapDue = false;
    Tap();
  }
  FollowEnemies(!m_handsOff && !m_tutorialPending && !m_tutorialTapDue);
}

float AutoplayBot::DistanceAhead(const engine::Vector3& position) const {
  return (position.z - m_zoneCentre.z) * m_roadAxis;
}

bool AutoplayBot::IsInPerfectZone(const Watched& watched) const {
  const engine::SceneObject& enemy = *watched.enemy;
  const engine::Transform& transform = enemy.GetTransform();
  if (const engine::Collider* collider = watched.collider.Get(); collider && collider->IsActiveAndEnabled()) {
    return collider->WorldGeometry().TouchesBox(transform.TransformPoint(collider->Center()), transform.Rotation(),
                                                m_zoneCentre, m_zoneHalfSize, engine::Quaternion::Identity());
  }
  const engine::Vector3 position = transform.Position();
  return std::abs(position.x - m_zoneCentre.x) <= m_zoneHalfSize.x &&
         std::abs(position.z - m_zoneCentre.z) <= m_zoneHalfSize.z;
}

void AutoplayBot::FollowEnemies(bool mayDecide) {
  const float step = GetTime().DeltaTime();
  if (step <= 0.0f) return;  // frozen: nothing moves, no reaction runs on
  const double now = GetTime().GameTime();
  // A tap queued but not yet struck kills whatever it finds in the hit zone, which holds the perfect
  // zone: an enemy entering the zone meanwhile needs no tap of its own.
  const bool tapInFlight = m_handles.scriptedInput && m_lastTapFrame >= m_handles.scriptedInput->LastPolledFrame();
  bool tapNow = false;
  for (Watched& watched : m_watched) {
    const engine::SceneObject* enemy = watched.enemy.Get();
    if (!enemy || !enemy->ActiveInHierarchy()) {
      // Killed or gone: a player does not strike at an enemy that is no longer there.
      watched.seenLastFrame = false;
      watched.decided = false;
      watched.tapPending = false;
      continue;
    }
    const float distance = DistanceAhead(enemy->GetTransform().Position());
    // Further away than a frame ago: it went back to its pool and came out again at the far end.
    if (watched.seenLastFrame && distance > watched.lastDistance) {
      watched.decided = false;
      watched.tapPending = false;
    }
    watched.lastDistance = distance;
    watched.seenLastFrame = true;
    if (!mayDecide) {
      watched.tapPending = false;
      continue;
    }
    if (!IsInPerfectZone(watched)) {
      watched.decided = false;  // a reaction already under way still ends in its tap
    } else if (!watched.decided) {
      watched.decided = true;
      if (!tapInFlight && m_random.Value() >= m_orders.skill.letThroughChance) {
        const BotSkill& skill = m_orders.skill;
        const float delay = skill.shortestDelay == skill.longestDelay
                                ? skill.shortestDelay
                                : m_random.Range(skill.shortestDelay, skill.longestDelay);
        watched.plannedTap = now + delay;
        watched.tapPending = true;
      }
    }
    // Queued on the frame nearest the end of the reaction, once the tap before it has struck.
    if (watched.tapPending && !tapInFlight && watched.plannedTap <= now + 0.5 * step) {
      watched.tapPending = false;
      tapNow = true;
    }
  }
  if (tapNow) Tap();
}

void AutoplayBot::Tap() {
  if (!m_handles.scriptedInput) return;
  m_lastTapFrame = m_handles.scriptedInput->LastPolledFrame() + 1;
  Perform({PlayerAction::Kind::TAP, m_lastTapFrame, TAP_POSITION, 0});
}

}  // namespace app
