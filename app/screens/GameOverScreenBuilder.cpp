/*
 * Builds the game-over widgets, then looks them up by name to connect them. The score, distance
 * and currency widgets go to a GameoverUIBrain on the screen's root. The replay and advert buttons
 * each get a click binding that calls a game component, and both bindings are left in the shared
 * controls for callers outside.
 */
#include "app/screens/GameOverScreenBuilder.h"

#include "app/components/ButtonBinding.h"
#include "app/components/SceneHandles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/GeneralEventsSender.h"
#include "game/services/AdsMultiplierButton.h"
#include "game/ui/hud/GameoverUIBrain.h"
#include "game/ui/menus/TemporaryButtonDisabler.h"

namespace app {

game::AdsMultiplierButton& GameOverScreenBuilder::Build(engine::SceneObject& canvas, const Screens& screens,
                                                        game::GeneralEventsSender& sender, ScreenControls& controls) {
  ScreenObjects named;
  engine::SceneObject& screen = WidgetTreeBuilder::Build(screens.gameOver, canvas, named);

  auto& brain = screen.AddComponent<game::GameoverUIBrain>();
  brain.m_scoreUI = named.Object(Screens::SCORE_BLOCK);
  brain.m_bestScoreText = named.Get<engine::Label>(Screens::BEST_SCORE_LABEL);
  brain.m_scoreText = named.Get<engine::Label>(Screens::RUN_SCORE_LABEL);
  brain.m_newBestScoreUI = named.Object(Screens::NEW_BEST_BLOCK);
  brain.m_newBestScoreText = named.Get<engine::Label>(Screens::NEW_BEST_LABEL);
  brain.m_traveledDistanceText = named.Get<engine::Label>(Screens::RUN_DISTANCE_LABEL);
  brain.m_currencyGainText = named.Get<engine::Label>(Screens::CURRENCY_GAIN_LABEL);

  // The sender belongs to another object, so the replay handler holds it by Ref and a click does
  // nothing once it is gone.
  const engine::Ref<game::GeneralEventsSender> events = sender;
  engine::SceneObject& replay = named.Object(Screens::REPLAY_BUTTON);
  controls.replay = ButtonBinding::Bind(replay, ButtonBinding::Feedback::CLIC, [events] {
    if (game::GeneralEventsSender* target = events.Get()) target->Replay();
  });
  replay.AddComponent<game::TemporaryButtonDisabler>();

  engine::SceneObject& advertObject = named.Object(Screens::ADVERT_BUTTON);
  // The advert component lives on the button's own object and is also given that object as
  // m_button, so it must be added before the click below can be bound to it.
  auto& advert = advertObject.AddComponent<game::AdsMultiplierButton>();
  advert.m_button = advertObject;
  const engine::Ref<game::AdsMultiplierButton> watch = advert;
  controls.advert = ButtonBinding::Bind(advertObject, ButtonBinding::Feedback::CLIC, [watch] {
    if (game::AdsMultiplierButton* target = watch.Get()) target->WatchAd();
  });
  // ScreenSet keeps this in the scene's handles, which spares later code a search for the button.
  return advert;
}

}  // namespace app
