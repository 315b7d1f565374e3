#pragma once
// The autoplay bot: plays the game as a player would, through the same controls. On the title screen
// it may buy upgrade steps (cheapest affordable first, one button press at a time) and then presses
// play; in a run it watches the perfect zone and the enemies on the road, and when an enemy is inside
// the zone it taps after a reaction delay drawn from its skill (or, now and then, lets it through); it plays
// the tutorial's tap when the tutorial freezes the game; after a game over it presses replay, until
// it has started the runs it was asked for. A run still going at the time limit ends by the bot
// keeping its hands off: the enemies then reach the player.
// Its draws come from a random source of its own, so the game's draws are the same with or without it.
// Hears TutorialTrigger.OnTutoDisplayed and OnTutoFinished; raises nothing itself (its presses do).
#include <cstdint>
#include <vector>

#include "app/autoplay/BotSkill.h"
#include "app/autoplay/PlayerAction.h"
#include "app/scene/SceneHandles.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"

namespace app {

class AutoplayBot : public engine::Component {
public:
  static constexpr float DEFAULT_MAX_SECONDS = 300.0f;  // game seconds: every run ends, even a flawless one
  static constexpr engine::Vector2 TAP_POSITION{540.0f, 1200.0f};  // screen pixels, below the HUD's top
  static constexpr int MENU_FRAMES = 30;        // a look at the title screen before each press there
  static constexpr int GAME_OVER_FRAMES = 90;   // the game-over screen read before replay
  static constexpr int TUTORIAL_READ_FRAMES = 45;  // the tutorial's text read before its tap

  struct Orders {
    BotSkill skill = BotSkill::Of(BotSkill::Level::GOOD);
    std::uint32_t seed = 0;
    std::int32_t runs = 1;                    // runs to start; the bot idles once they are played
    float maxSeconds = DEFAULT_MAX_SECONDS;   // game seconds of a run after which it stops tapping
    bool spend = false;                       // buy upgrade steps between runs
  };

  AutoplayBot(SceneHandles handles, Orders orders);

  const std::vector<PlayerAction>& Actions() const { return m_actions; }  // performed so far, in order
  std::int32_t RunsStarted() const { return m_runsStarted; }
  const Orders& GetOrders() const { return m_orders; }

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

private:
  // One pooled enemy instance, followed from frame to frame.
  struct Watched {
    engine::Ref<engine::SceneObject> enemy;
    engine::Ref<engine::Collider> collider;  // what the weapon's zone queries find of it
    float lastDistance = 0.0f;               // ahead of the perfect zone's centre, along the road
    double plannedTap = 0.0;                 // game time at which to queue its tap
    bool seenLastFrame = false;              // active on the road the frame before
    bool decided = false;                    // a tap was planned for this stay in the zone, or none will come
    bool tapPending = false;
  };

  void TutorialDisplayed();
  void TutorialFinished();

  void Perform(PlayerAction action);
  void Tap();  // queued for the next frame
  void Press(PlayerAction::Kind kind, std::int32_t upgradeId = 0);
  void OnTitleScreenFrame();
  void OnRunFrame();
  void OnGameOverFrame();
  bool BuyCheapestUpgrade();  // presses one upgrade button; false when nothing is affordable
  void WatchPools();          // follows every instance of the enemy pools
  void BeginRun();
  void FollowEnemies(bool mayDecide);
  bool IsInPerfectZone(const Watched& watched) const;
  float DistanceAhead(const engine::Vector3& position) const;

  SceneHandles m_handles;
  Orders m_orders;
  engine::Random m_random;
  std::vector<PlayerAction> m_actions;
  std::vector<Watched> m_watched;
  std::size_t m_pooledCount = 0;  // instances of the enemy pools when m_watched was built

  game::GameManager::GameplayState m_state = game::GameManager::GameplayState::TITLE_SCREEN;
  bool m_knowsState = false;
  int m_framesInState = 0;
  int m_framesSincePress = 0;
  std::int32_t m_runsStarted = 0;

  // Title screen: the purchase last pressed, checked before the next one.
  bool m_shopClosed = false;
  std::int32_t m_pressedUpgradeId = -1;
  std::int32_t m_pressedUpgradeStep = 0;

  // The run.
  engine::Vector3 m_zoneCentre;
  engine::Vector3 m_zoneHalfSize;
  float m_roadAxis = 1.0f;  // +1: enemies come from increasing z towards the player
  bool m_tutorialPending = false;  // the tutorial is still to come: taps would not strike
  bool m_tutorialTapDue = false;
  int m_tutorialFrames = 0;
  bool m_handsOff = false;  // the time limit is reached
  std::uint64_t m_lastTapFrame = 0;  // the frame the last tap touches the screen; it strikes on the next
};

}  // namespace app
