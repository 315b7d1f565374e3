/*
 * Drives the advert button of a game-over screen through a running scene. A tap calls WatchAd,
 * which starts a rewarded video if one is ready, and a full viewing raises OnAdMultiplierWatched
 * with the bonus, which is recorded here. The button is off when its canvas appears, turns on
 * after a delay and goes off again once a video starts. The delay and the video both advance with
 * frames, so the order of stepping and tapping matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ads/SimulatedAdvertService.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIBuilder.h"
#include "game/economy/AdsUtility.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMultiplierButton.h"

namespace {

// Keeps the bonuses as a list rather than a sum, so one bonus of 2 can be told from two bonuses of
// 1.
struct Bonuses {
  std::vector<std::int32_t> asked;
  Bonuses() { game::AdsUtility::OnAdMultiplierWatched.Subscribe<&Bonuses::Heard>(this); }
  ~Bonuses() { game::AdsUtility::OnAdMultiplierWatched.Unsubscribe<&Bonuses::Heard>(this); }
  void Heard(std::int32_t bonus) { asked.push_back(bonus); }
};

// A game-over screen holding the advert button, an advert manager and the simulated provider.
struct Screen {
  engine::Scene scene;
  engine::SimulatedAdvertService& service = scene.AddSystem<engine::SimulatedAdvertService>();
  engine::SceneObject& canvas = scene.CreateObject("GameOverCanvas");
  engine::Button& button = engine::UIBuilder::CreateButton(canvas, "AdvertButton", engine::RectLayout::Stretch());
  game::AdsMultiplierButton& advert = button.GetObject().AddComponent<game::AdsMultiplierButton>();
  Bonuses bonuses;

  explicit Screen(std::int32_t multiplier = 2, bool hideButton = false) {
    auto& ads = scene.CreateObject("Ads").AddComponent<game::AdsManager>();
    ads.m_androidGameId = "1";
    ads.m_iosGameId = "2";
    advert.m_button = button.GetObject();
    advert.m_multiplier = multiplier;
    advert.m_hideButton = hideButton;
    // Click() reaches WatchAd through this listener, as a tap does. The lambda holds this, so a
    // Screen must stay where it was built.
    button.AddPersistentListener([this] { advert.WatchAd(); });
    scene.Load();
  }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.Frame();
  }
  // Switching the canvas off and on starts the button's delay again, which also brings a changed
  // m_delayToActivateButton into effect.
  void ShowAgain() {
    canvas.SetActive(false);
    canvas.SetActive(true);
  }
};

TEST(AdsMultiplierButtonTest, TheButtonBecomesTappableOneSecondAfterTheScreenShows) {
  Screen screen;
  EXPECT_FALSE(screen.button.IsInteractable());
  // This is 57 frames and the next step adds 6, so the two checks fall at frames 57 and 63, on
  // either side of the 60 that make one second.
  screen.Seconds(0.95f);
  EXPECT_FALSE(screen.button.IsInteractable());
  screen.Seconds(0.1f);
  EXPECT_TRUE(screen.button.IsInteractable());
}

TEST(AdsMultiplierButtonTest, AWatchedVideoAsksForTheMultiplierLessOneAndOnlyOncePerScreen) {
  // The run's own currency counts as one share, so a multiplier of 3 asks for 2 more. At 1 or
  // below nothing is asked, and INT32_MIN has to be caught before the subtraction, which would
  // overflow.
  const struct {
    std::int32_t multiplier;
    bool skip;
    std::vector<std::int32_t> bonuses;
  } cases[] = {
      {2, false, {1}}, {3, false, {2}}, {1, false, {}}, {0, false, {}}, {INT32_MIN, false, {}}, {2, true, {}},
  };
  for (const auto& c : cases) {
    Screen screen(c.multiplier);
    screen.Seconds(1.1f);
    ASSERT_TRUE(screen.button.Click()) << c.multiplier;
    EXPECT_TRUE(screen.service.IsShowing()) << c.multiplier;
    EXPECT_FALSE(screen.button.IsInteractable()) << "off as soon as the video starts";
    if (c.skip) {
      screen.Seconds(2.2f);
      EXPECT_TRUE(screen.service.Skip());
    }
    screen.Seconds(6.0f);
    EXPECT_EQ(screen.bonuses.asked, c.bonuses) << c.multiplier << (c.skip ? " skipped" : "");
    // This holds for the skipped video too: starting it uses up the offer although no bonus
    // follows.
    EXPECT_FALSE(screen.button.IsInteractable()) << "one screen, one reward";
    EXPECT_FALSE(screen.button.Click());
  }
}

TEST(AdsMultiplierButtonTest, ATapBeforeAnAdvertIsReadyDoesNothingAndTheButtonStays) {
  Screen screen;
  screen.advert.m_delayToActivateButton = 0.1f;
  screen.ShowAgain();
  screen.Seconds(0.2f);  // the provider needs half a second after its first frame
  ASSERT_TRUE(screen.button.IsInteractable());
  ASSERT_FALSE(screen.service.IsReady());
  screen.button.Click();
  EXPECT_FALSE(screen.service.IsShowing());
  // A tap that starts no video does not use up the offer, so the player can try again.
  EXPECT_TRUE(screen.button.IsInteractable());
}

TEST(AdsMultiplierButtonTest, ShowingTheScreenAgainOffersTheAdvertAgain) {
  Screen screen;
  screen.Seconds(1.1f);
  screen.button.Click();
  screen.Seconds(6.0f);
  screen.ShowAgain();
  screen.Seconds(1.1f);
  ASSERT_TRUE(screen.button.Click());
  screen.Seconds(6.0f);
  EXPECT_EQ(screen.bonuses.asked, (std::vector<std::int32_t>{1, 1}));
}

TEST(AdsMultiplierButtonTest, WithHideButtonTheChildrenAreShownAtOnceAndHiddenByATap) {
  Screen screen(2, true);
  // Hiding acts on the button's children, so the caption has to be created under the button's
  // object.
  engine::SceneObject& caption = screen.scene.CreateObject("Caption", &screen.button.GetObject());
  screen.ShowAgain();
  EXPECT_TRUE(caption.ActiveSelf());
  EXPECT_TRUE(screen.advert.IsActive());
  screen.Seconds(1.0f);
  screen.advert.WatchAd();
  EXPECT_FALSE(caption.ActiveSelf());
  EXPECT_FALSE(screen.advert.IsActive());
}

}  // namespace
