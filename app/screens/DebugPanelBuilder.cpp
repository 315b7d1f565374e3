/*
 * Creates the debug canvas, fills it from the screen description and wires its widgets to the
 * game's debug components. DebugMode on the panel is the centre: the show, grant and collider
 * buttons all call it. The other helpers sit on the panel, the player or the frame-rate label,
 * according to what they work on.
 */
#include "app/screens/DebugPanelBuilder.h"

#include "app/components/ButtonBinding.h"
#include "app/components/SceneHandles.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/debug/DebugColliderSwitch.h"
#include "game/debug/DebugCurrencyGranter.h"
#include "game/debug/DebugMode.h"
#include "game/debug/DebugTimeScaler.h"
#include "game/debug/FPSDisplay.h"
#include "game/economy/CurrencyManager.h"

namespace app {

ScreenObjects DebugPanelBuilder::Build(engine::Scene& scene, const Screens& screens, game::CurrencyManager& currency,
                                       engine::SceneObject& player, ScreenControls& controls) {
  engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(scene, "DebugCanvas", SORT_ORDER);
  ScreenObjects named;
  engine::SceneObject& panel = WidgetTreeBuilder::Build(screens.debug, canvas.GetObject(), named);

  auto& debug = panel.AddComponent<game::DebugMode>();
  debug.m_windowRectTransform = named.Get<engine::RectTransform>(Screens::DEBUG_WINDOW);
  panel.AddComponent<game::DebugTimeScaler>();
  // The button handlers capture this Ref by value and not the local reference, so a click that
  // comes once the component is gone finds an empty Ref and does nothing.
  const engine::Ref<game::DebugMode> mode = debug;
  using Feedback = ButtonBinding::Feedback;
  debug.m_showButton = ButtonBinding::Bind(named.Object(Screens::DEBUG_SHOW_BUTTON), Feedback::CLIC, [mode] {
    if (game::DebugMode* target = mode.Get()) target->Show();
  });
  ButtonBinding::Bind(named.Object(Screens::GRANT_BUTTON), Feedback::CLIC, [mode] {
    if (game::DebugMode* target = mode.Get()) target->GainHC(DEBUG_GRANT);
  });
  ButtonBinding::Bind(named.Object(Screens::COLLIDER_BUTTON), Feedback::CLIC, [mode] {
    if (game::DebugMode* target = mode.Get()) target->SetInvincible();
  });
  panel.AddComponent<game::DebugCurrencyGranter>().m_currencyManager = currency;
  player.AddComponent<game::DebugColliderSwitch>();

  // The component sits on the very object whose label it writes to, so FPS_LABEL is looked up
  // twice: once as the object and once as its Label.
  named.Object(Screens::FPS_LABEL).AddComponent<game::FPSDisplay>().display_Text =
      named.Get<engine::Label>(Screens::FPS_LABEL);
  // Publishes the show button through the shared controls, so code outside this builder can reach
  // it without knowing the widget's name.
  controls.debugShow = named.Object(Screens::DEBUG_SHOW_BUTTON);
  return named;
}

}  // namespace app
