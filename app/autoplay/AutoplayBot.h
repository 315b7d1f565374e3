#pragma once
// The autoplay bot: plays the game as a player would, by tapping the screen: the screens' buttons at
// the centre of their rectangles, the road anywhere else. On the title screen it may spend (the
// cheapest affordable thing first among the upgrade steps, the basic upgrades such as the extra
// heart and the locked shop items, or first what its buying policy ranks first: it opens the upgrade panel or the shop, picks the item's tab,
// taps the buy button and closes the panel again, one tap at a time) and then taps play; in a run it
// watches the perfect zone and the enemies on the road, and when an enemy is inside the zone it taps
// after a reaction delay drawn from its skill (or, now and then, lets it through); it plays the
// tutorial's tap when the tutorial freezes the game; after a game over it taps replay, until it has
// started the runs it was asked for. Told to, it first taps the game-over screen's advert button once
// the button can be tapped, and watches the video to its end or skips it once it may (the simulated
// advert's skip is a press of the advert service: it has no widget). A run still going at the time limit ends by the bot keeping its
// hands off: the enemies then reach the player; or, told to, the bot ends it there and then.
// Its draws come from a random source of its own, so the game's draws are the same with or without it.
// Hears TutorialTrigger.OnTutoDisplayed and OnTutoFinished; raises nothing itself (its presses do).
#include <cstdint>
#include <vector>

#include "app/autoplay/BotSkill.h"
#include "app/autoplay/BuyingPolicy.h"
#include "app/autoplay/PlayerAction.h"
#include "app/components/SceneHandles.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"

namespace engine {
class Button;
}

namespace app {

class AutoplayBot : public engine::Component {
public:
  static constexpr float DEFAULT_MAX_SECONDS = 300.0f;  // game seconds: every run ends, even a flawless one
  // Game seconds a run may last beyond the bot's time limit before the session counts as stuck:
  // the enemies need a moment to reach the player, the menus a few seconds more.
  static constexpr float STUCK_AFTER_SECONDS = 600.0f;
  static constexpr engine::Vector2 TAP_POSITION{540.0f, 1200.0f};  // screen pixels, below the HUD's top
  static constexpr int MENU_FRAMES = 30;        // a look at the title screen before each press there
  // Game seconds the game-over screen is read before replay, and the advert button is waited for
  // (its delay runs on game time): time, not frames, so that a fast display does not cut them short.
  // 89 frames at 60 a second, as the stored recordings were made.
  static constexpr double GAME_OVER_SECONDS = 1.475;
  static constexpr int TUTORIAL_READ_FRAMES = 45;  // the tutorial's text read before its tap

  enum class Adverts { IGNORE, WATCH, SKIP };  // what the bot does with the game-over screen's advert

  struct Orders {
    BotSkill skill = BotSkill::Of(BotSkill::Level::GOOD);
    std::uint32_t seed = 0;
    std::int32_t runs = 1;                    // runs to start; the bot idles once they are played
    float maxSeconds = DEFAULT_MAX_SECONDS;   // game seconds of a run after which it stops tapping
    bool spend = false;                       // buy upgrades, basic upgrades and shop items between runs
    BuyingPolicy buying;                      // which of the affordable things first
    // End a run at the time limit, as a death would, instead of letting the enemies end it.
    bool endAtLimit = false;
    Adverts adverts = Adverts::IGNORE;
    // Keep the log of every action performed (a recording is asked for): a long session without
    // one would otherwise grow its memory with every tap.
    bool keepActions = true;
  };

  AutoplayBot(SceneHandles handles, Orders orders);

  // Performed so far, in order; empty unless the orders keep them.
  const std::vector<PlayerAction>& Actions() const { return m_actions; }
  std::int32_t RunsStarted() const { return m_runsStarted; }
  // On a game-over screen whose advert the bot was told to take and has not done with yet.
  bool IsBusyWithAdvert() const;
  // Frames of game time the current run has lasted; the time limit counts these, not the session
  // clock, whose 32-bit float drifts far from the frames played over a long run.
  std::uint64_t RunFrames() const { return m_runFrames; }
  bool HandsOff() const { return m_handsOff; }  // the current run reached the time limit

protected:
  void OnCreated() override;
  void OnEnabled() override;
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

  // One tap of a purchase on the title screen, resolved to its button when it is due.
  enum class Step { OPEN_SHOP, SHOP_TAB, SHOP_ITEM, CLOSE_SHOP, OPEN_UPGRADES, UPGRADE_PART, CLOSE_UPGRADES };
  struct PlannedTap {
    Step step = Step::OPEN_SHOP;
    std::int32_t value = 0;  // SHOP_TAB: the tab's index; SHOP_ITEM, UPGRADE_PART: the id
  };

  void Perform(PlayerAction action);
  void Tap(engine::Vector2 position = TAP_POSITION);  // queued for the next frame
  bool TapButton(const engine::Button* button);        // false when it cannot take a tap now
  engine::Button* Resolve(const PlannedTap& tap) const;
  void OnTitleScreenFrame();
  void OnRunFrame();
  void OnGameOverFrame();
  bool PlanPurchase();  // fills m_plan as the orders' buying says; false when nothing is affordable
  bool ClosePanels();           // taps the close button of a panel left open; false when none is
  bool HandleAdvert();  // true while the advert keeps the bot on the game-over screen
  double SecondsInState() const;  // game seconds since the current state was first seen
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
  double m_stateEnteredAt = 0.0;  // game time of the frame the current state was first seen
  int m_framesSincePress = 0;
  std::int32_t m_runsStarted = 0;

  // Title screen: the purchase under way, one tap per look at the screen, checked once it is done.
  bool m_doneSpending = false;
  std::vector<PlannedTap> m_plan;
  std::size_t m_planStep = 0;
  std::int32_t m_balanceBeforePurchase = 0;
  bool m_advertPressed = false;  // on this game-over screen

  // The run.
  engine::Vector3 m_zoneCentre;
  engine::Vector3 m_zoneHalfSize;
  float m_roadAxis = 1.0f;  // +1: enemies come from increasing z towards the player
  bool m_tutorialPending = false;  // the tutorial is still to come: taps would not strike
  bool m_tutorialTapDue = false;
  int m_tutorialFrames = 0;
  bool m_handsOff = false;  // the time limit is reached
  std::uint64_t m_runFrames = 0;        // frames of the current run in which game time advanced
  std::uint64_t m_handsOffAfterFrames = 0;  // the time limit in frames
  std::uint64_t m_lastTapFrame = 0;  // the frame the last tap touches the screen; it strikes on the next
};

}  // namespace app
