#include "app/screens/HudBuilder.h"

#include "app/components/ClearOnGameStart.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/hud/ComboGaugeHandler.h"
#include "game/ui/hud/ComboMultiplierHandler.h"
#include "game/ui/hud/HeartBreak.h"
#include "game/ui/hud/PerfectBlinker.h"
#include "game/ui/hud/TraveledDistanceFeedbackHandler.h"
#include "game/ui/hud/UIComboValue.h"
#include "game/ui/hud/UIFxController.h"
#include "game/ui/hud/UIHealthValueHandler.h"
#include "game/ui/hud/UIManager.h"
#include "game/ui/hud/UIScoreText.h"
#include "game/ui/hud/UIScoreValue.h"

namespace app {

ScreenObjects HudBuilder::Build(engine::SceneObject& canvas, const Screens& screens, float distancePerSecond) {
  ScreenObjects named;
  engine::SceneObject& hud = WidgetTreeBuilder::Build(screens.hud, canvas, named);

  // The relay first: the displays hear its events.
  hud.AddComponent<game::UIManager>();
  named.Object(Screens::SCORE_ROW_LABEL).AddComponent<game::UIScoreText>();
  named.Object(Screens::SCORE_LABEL).AddComponent<game::UIScoreValue>();
  named.Object(Screens::COMBO_LABEL).AddComponent<game::UIComboValue>();
  named.Object(Screens::COMBO_GAUGE).AddComponent<game::ComboGaugeHandler>();

  // On the HUD's root, not on the groups they hide: a hidden component would stop hearing.
  auto& multiplier = hud.AddComponent<game::ComboMultiplierHandler>();
  multiplier.m_comboGameObject = named.Object(Screens::MULTIPLIER);
  multiplier.m_multiplierCross = named.Get<engine::Label>(Screens::MULTIPLIER_CROSS);
  multiplier.m_multiplierValue = named.Get<engine::Label>(Screens::MULTIPLIER_VALUE);
  auto& health = hud.AddComponent<game::UIHealthValueHandler>();
  health.m_healthTextValue = named.Get<engine::Label>(Screens::HEALTH_LABEL);
  health.m_healthIcon = named.Get<engine::Image>(Screens::HEALTH_ICON);
  auto& heart = hud.AddComponent<game::HeartBreak>();
  heart.m_halves = {named.Get<engine::Image>(Screens::HEART_PIECE_LEFT), named.Get<engine::Image>(Screens::HEART_PIECE_RIGHT)};
  hud.AddComponent<game::UIFxController>().m_fireFx = named.Object(Screens::FIRE_EFFECT);
  // The perfect indicator's blinker stands outside the in-game screen, on an object active from the
  // load on: its first frame (which hides the indicator) runs at the load, not on the frame after the
  // first game start, which would hide the indicator that start had just shown, for the whole run.
  engine::SceneObject& indicators = canvas.GetScene().CreateObject("HudIndicators");
  auto& perfect = indicators.AddComponent<game::PerfectBlinker>();
  perfect.m_perfectText = named.Object(Screens::PERFECT_TEXT);
  // The combo of the run before stays on its label until the new run's first kill: cleared at start.
  indicators.AddComponent<ClearOnGameStart>().m_label = named.Get<engine::Label>(Screens::COMBO_LABEL);

  auto& distance = named.Object(Screens::DISTANCE_LABEL).AddComponent<game::TraveledDistanceFeedbackHandler>();
  distance.m_traveledDistanceText = named.Get<engine::Label>(Screens::DISTANCE_LABEL);
  distance.m_speedMultiplier = distancePerSecond;
  return named;
}

}  // namespace app
