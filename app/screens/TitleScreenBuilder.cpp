/*
 * Builds the title screen's widgets, then attaches the game's components to the named objects and
 * binds the buttons. Clicks go through Refs to the game manager and the events sender, tested at
 * click time. The play control is stored for the callers that press it by program, while the other
 * buttons are bound without being recorded. The returned names let the shop and upgrade builders
 * find their open buttons, so this screen has to be built before them.
 */
#include "app/screens/TitleScreenBuilder.h"

#include <functional>
#include <utility>

#include "app/components/ButtonBinding.h"
#include "app/components/SceneHandles.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralEventsSender.h"
#include "game/ui/menus/AppVersionTracker.h"
#include "game/progression/FlashingOption.h"
#include "game/ui/menus/BinaryStateButton.h"
#include "game/ui/menus/ReduceFlashingButton.h"
#include "game/ui/menus/VibrationButton.h"
#include "game/ui/menus/VolumeButton.h"
#include "game/ui/menus/CurrencyListener.h"
#include "game/ui/menus/MainButtonsDisplay.h"

namespace app {

namespace {

using Feedback = ButtonBinding::Feedback;

// An option button: the caption follows the state (read from its manager each time it is shown), the
// click flips the option and the caption.
template <class OptionButton>
void BuildOption(const ScreenObjects& named, std::string_view name, std::function<void()> toggle) {
  // `toggle` must hold a callable: calling an empty std::function throws std::bad_function_call.
  engine::SceneObject& object = named.Object(name);
  auto& caption = object.AddComponent<OptionButton>();
  // WidgetTreeBuilder makes the "Caption" child only for a button authored with text, so an
  // icon-only option leaves m_buttonText null.
  caption.m_buttonText = object.FindChild("Caption") ? object.FindChild("Caption")->GetComponent<engine::Label>() : nullptr;
  // Held as the base type, so the same click code serves the sound, vibration and flashing
  // options.
  engine::Ref<game::BinaryStateButton> state = caption;
  // The option flips first and its caption second. Both are flips, not assignments, so they stay
  // in step only while one click runs each of them once.
  ButtonBinding::Bind(object, Feedback::CLIC, [toggle = std::move(toggle), state] {
    toggle();
    if (game::BinaryStateButton* button = state.Get()) button->SwitchState();
  });
}

}  // namespace

ScreenObjects TitleScreenBuilder::Build(engine::SceneObject& canvas, const Screens& screens, game::GameManager& manager,
                                        game::GeneralEventsSender& sender, ScreenControls& controls) {
  ScreenObjects named;
  WidgetTreeBuilder::Build(screens.title, canvas, named);
  const engine::Ref<game::GameManager> flow = manager;
  const engine::Ref<game::GeneralEventsSender> events = sender;

  named.Object(Screens::MAIN_BUTTONS).AddComponent<game::MainButtonsDisplay>();
  controls.play = ButtonBinding::Bind(named.Object(Screens::PLAY_BUTTON), Feedback::CLIC, [flow] {
    if (game::GameManager* target = flow.Get()) target->StartGame();
  });
  BuildOption<game::VolumeButton>(named, Screens::SOUND_BUTTON, [events] {
    if (game::GeneralEventsSender* target = events.Get()) target->ToggleAudio();
  });
  BuildOption<game::VibrationButton>(named, Screens::VIBRATION_BUTTON, [events] {
    if (game::GeneralEventsSender* target = events.Get()) target->ToggleVibration();
  });
  // The comfort option has no manager: it is read where the effects flash.
  BuildOption<game::ReduceFlashingButton>(named, Screens::REDUCE_FLASHING_BUTTON, [] { game::FlashingOption::ToggleReducedFlashing(); });
  ButtonBinding::Bind(named.Object(Screens::CONTACT_BUTTON), Feedback::CLIC, [events] {
    if (game::GeneralEventsSender* target = events.Get()) target->ContactUs();
  });
  ButtonBinding::Bind(named.Object(Screens::LICENCE_BUTTON), Feedback::CLIC, [events] {
    if (game::GeneralEventsSender* target = events.Get()) target->CheckEULA();
  });
  // The label's own object carries the component that writes to it; the currency counter below is
  // wired the same way.
  named.Object(Screens::VERSION_LABEL).AddComponent<game::AppVersionTracker>().m_versionText =
      named.Get<engine::Label>(Screens::VERSION_LABEL);
  named.Object(Screens::CURRENCY_LABEL).AddComponent<game::CurrencyListener>().m_currencyText =
      named.Get<engine::Label>(Screens::CURRENCY_LABEL);
  return named;
}

}  // namespace app
