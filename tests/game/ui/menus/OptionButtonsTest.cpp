/*
 * Checks that the sound and vibration buttons agree with the options their managers hold.
 * OptionsScene builds a hidden panel with both buttons and, if asked, the two managers, using a
 * temporary folder for stored data. Showing the panel makes the buttons read the managers; a click
 * flips the caption and the option through two separate listeners. Options have to be saved after
 * construction and before Start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/AppInfo.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibrationManager.h"
#include "game/core/GeneralEvents.h"
#include "game/progression/OptionsManager.h"
#include "game/ui/menus/VibrationButton.h"
#include "game/ui/menus/VolumeButton.h"
#include "support/TempDir.h"

namespace game {
namespace {

using engine::RectLayout;

// The options panel of the main menu, hidden at load as authored, with the two managers beside it
// and both buttons bound to their general events.
struct OptionsScene {
  explicit OptionsScene(bool withManagers) {
    engine::AppInfo::SetPersistentDataPath(dataDir.Path());
    if (withManagers) {
      scene.CreateObject("AudioManager").AddComponent<AudioManager>();
      scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
    }
    panel = &engine::UIBuilder::CreateRect(canvas.GetObject(), "Options", RectLayout::Stretch()).GetObject();
    sound = &AddOption<VolumeButton>("Sound", [] { GeneralEvents::ToggleAudio(); });
    vibration = &AddOption<VibrationButton>("Vibration", [] { GeneralEvents::ToggleVibration(); });
    // Hidden once both buttons are in place, so they first read the options when a test shows the
    // panel, after the managers have loaded.
    panel->SetActive(false);
  }
  ~OptionsScene() { engine::AppInfo::ResetPersistentDataPath(); }

  // Puts the option component on a new button and binds two listeners. One flips the caption, the
  // other raises the general event that flips the option. Neither looks at the other, so they stay
  // in step only if they began in step, which reading the managers at each showing provides.
  template <class Option>
  Option& AddOption(const std::string& name, void (*toggle)()) {
    engine::Button& button = engine::UIBuilder::CreateButton(*panel, name, RectLayout::Centered({300, 120}), "authored");
    auto& option = button.GetObject().template AddComponent<Option>();
    option.m_buttonText = button.GetObject().FindChild("Caption")->template GetComponent<engine::Label>();
    // The captured reference is to the component in the scene, not to a local, so it stays valid
    // after this function returns.
    button.AddPersistentListener([&option] { option.SwitchState(); });
    button.AddPersistentListener(toggle);
    return option;
  }
  void Start() {
    scene.Load();
    scene.Frame();
  }
  // Follows the pointer without a check, so the option must share its object with a button, as
  // AddOption arranges.
  static engine::Button& ButtonOf(BinaryStateButton& option) { return *option.GetObject().GetComponent<engine::Button>(); }

  // The first member, so it is destroyed last, after the destructor has reset the path and the
  // scene is gone.
  testing_support::TempDir dataDir;
  engine::Scene scene;
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "MainMenuCanvas");
  engine::SceneObject* panel = nullptr;
  VolumeButton* sound = nullptr;
  VibrationButton* vibration = nullptr;
};

TEST(OptionButtonsTest, EachShowingReadsTheStoredOptionsFromTheManagers) {
  struct Case {
    bool muted;
    bool vibrationDisabled;
    const char* sound;
    const char* vibration;
  };
  // What is stored is the negative, muted or disabled, so true reads "OFF". The four rows cover
  // each combination and would reveal two swapped buttons.
  const Case cases[] = {{false, false, "ON", "ON"}, {true, false, "OFF", "ON"}, {false, true, "ON", "OFF"}, {true, true, "OFF", "OFF"}};
  for (const Case& c : cases) {
    OptionsScene menu(true);
    // Saved after the constructor has set the data path, so the value goes to this case's own
    // folder.
    OptionsManager::SaveBooleanOption(AudioManager::PLAYER_PREF_AUDIO_OPTION, c.muted);
    OptionsManager::SaveBooleanOption(VibrationManager::PLAYER_PREF_VIBRATION_OPTION, c.vibrationDisabled);
    menu.Start();
    menu.panel->SetActive(true);
    EXPECT_EQ(menu.sound->m_buttonText->Text(), c.sound) << c.muted;
    EXPECT_EQ(menu.vibration->m_buttonText->Text(), c.vibration) << c.vibrationDisabled;
  }
}

TEST(OptionButtonsTest, AClickFlipsCaptionAndOptionTogetherAndTheNextShowingAgrees) {
  OptionsScene menu(true);
  menu.Start();
  menu.panel->SetActive(true);
  OptionsScene::ButtonOf(*menu.sound).Click();
  OptionsScene::ButtonOf(*menu.vibration).Click();
  EXPECT_EQ(menu.sound->m_buttonText->Text(), "OFF");
  EXPECT_TRUE(AudioManager::instance->IsMuted());
  EXPECT_EQ(menu.vibration->m_buttonText->Text(), "OFF");
  EXPECT_TRUE(VibrationManager::instance->IsVibrationDisabled());
  // A new showing reads the managers again. If a click had flipped the caption without the option,
  // the caption would turn back to "ON" here.
  menu.panel->SetActive(false);
  menu.panel->SetActive(true);
  EXPECT_EQ(menu.sound->m_buttonText->Text(), "OFF");
  EXPECT_EQ(menu.vibration->m_buttonText->Text(), "OFF");
}

TEST(OptionButtonsTest, WithoutManagersTheCaptionsStayAsAuthored) {
  // With no manager to ask, a showing leaves the captions alone instead of guessing a state.
  OptionsScene menu(false);
  menu.Start();
  menu.panel->SetActive(true);
  EXPECT_EQ(menu.sound->m_buttonText->Text(), "authored");
  EXPECT_EQ(menu.vibration->m_buttonText->Text(), "authored");
}

}  // namespace
}  // namespace game
