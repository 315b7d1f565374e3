// Escape (the phone's back key reaches the game as Escape) on the title screen's menus: it closes
// the shop or the upgrade panel as the panel's own back button does, with its sound and its events,
// one step per press; with no menu open, or in a run played headless, it changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "game/core/GeneralEvents.h"
#include "game/ui/menus/UIButtonFeedback.h"
#include "tests/app/scene/SceneRun.h"

namespace {

using testing_support::SceneRun;

// Hears what a back button's click makes: its cancel sound and the shop's closing.
class BackProbe : public engine::Component {
public:
  int cancelSounds = 0;
  int shopClosings = 0;

protected:
  void OnEnabled() override {
    Listen<&BackProbe::Cancel>(game::UIButtonFeedback::OnButtonCancelSFX);
    Listen<&BackProbe::Closed>(game::GeneralEvents::OnCustomizationClosed);
  }

private:
  void Cancel() { ++cancelSounds; }
  void Closed() { ++shopClosings; }
};

struct MenuRun : SceneRun {
  MenuRun() : SceneRun(true) {
    probe = &scene.CreateObject("BackProbe").AddComponent<BackProbe>();
    Start();
    Frames(2);
  }
  void Escape() {
    handles.scriptedInput->KeyDown(engine::KeyCode::ESCAPE);
    Frames(2);
  }
  BackProbe* probe = nullptr;
};

// What closing a menu left: the panel, the title screen, the sounds and the shop's closing heard.
struct Closed {
  bool panelShown = true;
  bool onTitleScreen = false;
  int cancelSounds = 0;
  int shopClosings = 0;
  bool operator==(const Closed&) const = default;
};

TEST(MenuBackKey, EscapeClosesTheOpenMenuAsItsBackButtonDoesOneStepAPress) {
  struct Case {
    const char* menu;
    std::function<engine::Button&(const app::ScreenControls&)> open;
    std::function<engine::Button&(const app::ScreenControls&)> back;
    std::function<engine::SceneObject&(const app::ScreenControls&)> panel;
    int shopClosings;
  };
  const Case cases[] = {
      {"the shop", [](const app::ScreenControls& c) -> engine::Button& { return *c.openShop; },
       [](const app::ScreenControls& c) -> engine::Button& { return *c.closeShop; },
       [](const app::ScreenControls& c) -> engine::SceneObject& { return *c.shopPanel; }, 1},
      {"the upgrade panel", [](const app::ScreenControls& c) -> engine::Button& { return *c.openUpgrades; },
       [](const app::ScreenControls& c) -> engine::Button& { return *c.closeUpgrades; },
       [](const app::ScreenControls& c) -> engine::SceneObject& { return *c.upgradePanel; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    Closed byButton, byEscape, byASecondEscape;
    for (const bool escape : {false, true}) {
      MenuRun run;
      ASSERT_TRUE(c.open(run.handles.screens).Click());
      run.Frames(1);
      ASSERT_TRUE(c.panel(run.handles.screens).ActiveInHierarchy());
      if (escape) {
        run.Escape();
      } else {
        ASSERT_TRUE(c.back(run.handles.screens).Click());
        run.Frames(2);
      }
      const auto closed = [&run, &c] {
        return Closed{c.panel(run.handles.screens).ActiveInHierarchy(),
                      run.handles.gameManager->CurrentGameplayState() == game::GameManager::GameplayState::TITLE_SCREEN,
                      run.probe->cancelSounds, run.probe->shopClosings};
      };
      (escape ? byEscape : byButton) = closed();
      if (escape) {
        run.Escape();
        byASecondEscape = closed();
      }
    }
    EXPECT_FALSE(byEscape.panelShown);
    EXPECT_TRUE(byEscape.onTitleScreen);
    EXPECT_EQ(byEscape.shopClosings, c.shopClosings);
    EXPECT_EQ(byEscape.cancelSounds, 1) << "the back button's cancel sound, though the panel it sits on is hidden";
    EXPECT_EQ(byEscape, byButton) << "as the back button's own click";
    EXPECT_EQ(byASecondEscape, byEscape) << "nothing more to close";
  }
}

TEST(MenuBackKey, EscapeInAHeadlessRunLeavesTheRunAsItIs) {
  MenuRun run;
  run.StartRun();
  run.Frames(2);
  run.Escape();
  EXPECT_EQ(run.handles.gameManager->CurrentGameplayState(), game::GameManager::GameplayState::IN_GAME);
  EXPECT_EQ(run.scene.GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(run.probe->cancelSounds, 0);
}

}  // namespace
