#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autoplay/ScreenTargets.h"
#include "engine/ads/SimulatedAdvertService.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/time/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/ShopData.h"
#include "game/progression/UpgradeData.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMultiplierButton.h"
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
  if (m_orders.keepActions) {
    m_actions.reserve(static_cast<std::size_t>(std::min(wanted, static_cast<double>(MAX_RESERVED_ACTIONS))));
  }
  m_watched.reserve(RESERVED_WATCHED);
  const double framesPerSecond = std::round(1.0 / static_cast<double>(engine::Time::FIXED_FRAME_STEP));
  m_handsOffAfterFrames = static_cast<std::uint64_t>(std::ceil(static_cast<double>(m_orders.maxSeconds) * framesPerSecond));
}

void AutoplayBot::OnEnabled() {
  Listen<&AutoplayBot::TutorialDisplayed>(game::TutorialTrigger::OnTutoDisplayed);
  Listen<&AutoplayBot::TutorialFinished>(game::TutorialTrigger::OnTutoFinished);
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
  if (m_orders.keepActions) m_actions.push_back(action);
  m_framesSincePress = 0;
}

void AutoplayBot::OnFrame() {
  const game::GameManager* manager = m_handles.gameManager.Get();
  if (!manager) return;
  const State state = manager->CurrentGameplayState();
  if (!m_knowsState || state != m_state) {
    m_state = state;
    m_knowsState = true;
    m_stateEnteredAt = GetTime().GameTime();
    m_framesSincePress = 0;
    if (state == State::TITLE_SCREEN) {
      m_doneSpending = !m_orders.spend;
      m_plan.clear();
      m_planStep = 0;
    }
    if (state == State::IN_GAME) {
      ++m_runsStarted;
      BeginRun();
    }
    if (state == State::GAMEOVER) m_advertPressed = false;
  }
  ++m_framesSincePress;
  switch (state) {
    case State::TITLE_SCREEN: OnTitleScreenFrame(); return;
    case State::IN_GAME: OnRunFrame(); return;
    case State::GAMEOVER: OnGameOverFrame(); return;
  }
}

void AutoplayBot::OnTitleScreenFrame() {
  if (m_runsStarted >= m_orders.runs || m_framesSincePress < MENU_FRAMES) return;
  if (!m_doneSpending && m_planStep == m_plan.size()) {
    // The purchase just made, checked: one that charged nothing ends the spending for this visit.
    if (!m_plan.empty() && game::GameStateManager::IsReady() &&
        game::GameStateManager::GameState().m_hardCurrency == m_balanceBeforePurchase) {
      m_doneSpending = true;
    }
    m_plan.clear();
    m_planStep = 0;
    if (!m_doneSpending && !PlanPurchase()) m_doneSpending = true;
  }
  if (!m_doneSpending && m_planStep < m_plan.size()) {
    const PlannedTap& next = m_plan[m_planStep++];
    if (next.step == Step::SHOP_ITEM || next.step == Step::UPGRADE_PART) {
      m_balanceBeforePurchase = game::GameStateManager::IsReady() ? game::GameStateManager::GameState().m_hardCurrency : 0;
    }
    if (TapButton(Resolve(next))) return;
    m_doneSpending = true;  // a control that cannot be tapped: leave the menus as they are
  }
  if (ClosePanels()) return;
  TapButton(m_handles.screens.play.Get());
}

double AutoplayBot::SecondsInState() const { return GetTime().GameTime() - m_stateEnteredAt; }

bool AutoplayBot::IsBusyWithAdvert() const {
  if (m_orders.adverts == Adverts::IGNORE || !m_knowsState || m_state != State::GAMEOVER) return false;
  if (m_handles.advertService && m_handles.advertService->IsShowing()) return true;
  // The advert button's tap is on its way: its click comes when the finger lifts.
  if (m_advertPressed && m_handles.scriptedInput && m_handles.scriptedInput->LastPolledFrame() <= m_lastTapFrame) {
    return true;
  }
  return !m_advertPressed && SecondsInState() < GAME_OVER_SECONDS;
}

bool AutoplayBot::HandleAdvert() {
  if (m_orders.adverts == Adverts::IGNORE) return false;
  const engine::SimulatedAdvertService* service = m_handles.advertService;
  if (service && service->IsShowing()) {
    if (m_orders.adverts == Adverts::SKIP && service->CanSkip()) {
      PlayerAction skip;
      skip.kind = PlayerAction::Kind::SKIP_AD;
      skip.frame = GetTime().FrameCount();
      Perform(skip);
    }
    return true;
  }
  const game::AdsMultiplierButton* button = m_handles.advertButton.Get();
  if (m_advertPressed || !button || !service) return false;
  // A button that never becomes active (no advert ready by the time the screen was read) is left.
  if (button->IsActive() && service->IsReady(game::AdsManager::DEFAULT_REWARDED_PLACEMENT_ID) &&
      m_framesSincePress >= MENU_FRAMES && TapButton(m_handles.screens.advert.Get())) {
    m_advertPressed = true;
    return true;
  }
  return false;
}

engine::Button* AutoplayBot::Resolve(const PlannedTap& tap) const {
  const ScreenControls& screens = m_handles.screens;
  switch (tap.step) {
    case Step::OPEN_SHOP: return screens.openShop.Get();
    case Step::SHOP_TAB:
      return tap.value >= 0 && static_cast<std::size_t>(tap.value) < screens.shopTabs.size()
                 ? screens.shopTabs[static_cast<std::size_t>(tap.value)].Get()
                 : nullptr;
    case Step::SHOP_ITEM: return ScreenTargets::ShopItemButton(screens, tap.value);
    case Step::CLOSE_SHOP: return screens.closeShop.Get();
    case Step::OPEN_UPGRADES: return screens.openUpgrades.Get();
    case Step::UPGRADE_PART: return ScreenTargets::UpgradeButton(screens, tap.value);
    case Step::CLOSE_UPGRADES: return screens.closeUpgrades.Get();
  }
  return nullptr;
}

bool AutoplayBot::ClosePanels() {
  const ScreenControls& screens = m_handles.screens;
  if (screens.shopPanel && screens.shopPanel->ActiveSelf()) return TapButton(screens.closeShop.Get());
  if (screens.upgradePanel && screens.upgradePanel->ActiveSelf()) return TapButton(screens.closeUpgrades.Get());
  return false;
}

bool AutoplayBot::PlanPurchase() {
  const game::CurrencyManager* currency = m_handles.currencyManager.Get();
  if (!currency || !game::GameStateManager::IsReady()) return false;
  const game::GameState& state = game::GameStateManager::GameState();
  const std::int32_t balance = currency->CurrentHardCurrencyAmount();
  // Among the affordable things the first of the lowest (rank, price): the rank is the buying's.
  using Kind = BuyingPolicy::Kind;
  bool found = false;
  std::pair<int, std::int32_t> best;
  const auto consider = [&](Kind kind, std::int32_t price, std::vector<PlannedTap> taps) {
    const std::pair<int, std::int32_t> key{m_orders.buying.Rank(kind), price};
    if (price <= balance && (!found || key < best)) {
      found = true;
      best = key;
      m_plan = std::move(taps);
    }
  };
  if (const game::UpgradeData* upgrades = currency->m_UpgradeData.Get()) {
    for (const auto& track : upgrades->m_upgradeDataList) {
      // The price of the step after the stored one, as the currency manager charges it.
      const int next = state.GetUpgradeIndex(track->m_uniqueId) + 1;
      if (next < 0 || next >= track->GetNumberOfUpgrades()) continue;
      consider(Kind::UPGRADE_STEP, track->m_upgradeStateList[static_cast<std::size_t>(next)].m_price,
               {{Step::OPEN_UPGRADES}, {Step::UPGRADE_PART, track->m_uniqueId}, {Step::CLOSE_UPGRADES}});
    }
    for (const auto& basic : upgrades->m_basicUpgradeDataList) {
      // One the currency manager would not sell (no record, or at the top of its range) is not a
      // purchase: planning it would end the spending for good.
      const int amount = state.GetBasicUpgradeIndex(basic->m_uniqueId);
      if (amount < 0 || amount >= game::GameState::MAX_BASIC_UPGRADE_AMOUNT) continue;
      consider(Kind::BASIC_UPGRADE, basic->m_price, {{Step::OPEN_UPGRADES}, {Step::UPGRADE_PART, basic->m_uniqueId}, {Step::CLOSE_UPGRADES}});
    }
  }
  if (const game::ShopData* shop = currency->m_customizationData.Get()) {
    for (std::size_t tab = 0; tab < shop->m_shopCategories.size(); ++tab) {
      for (const auto& item : shop->m_shopCategories[tab].m_content) {
        if (state.IsItemUnlocked(item->m_uniqueId)) continue;
        std::vector<PlannedTap> taps{{Step::OPEN_SHOP}};
        // The shop opens on the first tab.
        if (tab > 0) taps.push_back({Step::SHOP_TAB, static_cast<std::int32_t>(tab)});
        taps.push_back({Step::SHOP_ITEM, item->m_uniqueId});
        taps.push_back({Step::CLOSE_SHOP});
        consider(Kind::SHOP_ITEM, item->m_price, std::move(taps));
      }
    }
  }
  if (!found) {
    m_plan.clear();
    return false;
  }
  m_planStep = 0;
  return true;
}

void AutoplayBot::OnGameOverFrame() {
  if (HandleAdvert()) return;
  if (m_runsStarted < m_orders.runs && SecondsInState() >= GAME_OVER_SECONDS && m_framesSincePress >= MENU_FRAMES) {
    TapButton(m_handles.screens.replay.Get());
  }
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
  m_runFrames = 0;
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

  if (GetTime().DeltaTime() > 0.0f) ++m_runFrames;  // a frozen frame (the tutorial's pause) adds no run time
  if (!m_handsOff && m_runFrames >= m_handsOffAfterFrames) m_handsOff = true;
  // Told to, the bot ends the run at the limit: enemies left to reach the player would pay for
  // seconds nobody played (with many extra hearts, minutes of them). A run the tutorial froze ends
  // once the game moves again.
  if (m_orders.endAtLimit && m_handsOff && !m_tutorialTapDue && GetTime().DeltaTime() > 0.0f) {
    PlayerAction end;
    end.kind = PlayerAction::Kind::TIME_LIMIT;
    end.frame = GetTime().FrameCount();
    Perform(end);
    return;
  }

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

void AutoplayBot::Tap(engine::Vector2 position) {
  if (!m_handles.scriptedInput) return;
  m_lastTapFrame = m_handles.scriptedInput->LastPolledFrame() + 1;
  Perform({PlayerAction::Kind::TAP, m_lastTapFrame, position, 0});
}

bool AutoplayBot::TapButton(const engine::Button* button) {
  const std::optional<engine::Vector2> point = ScreenTargets::TapPoint(button);
  if (!point) return false;
  Tap(*point);
  return true;
}

}  // namespace app
