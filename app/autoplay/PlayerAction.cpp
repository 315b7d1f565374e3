/*
 * Carries out one player action on the scene's handles and converts action kinds to and from their
 * names. A tap goes to the scripted input with its position and frame; the other kinds go straight
 * to a button, the advert service or the game manager. Those ignore the stored frame, so the
 * caller must perform them at the right moment.
 */
#include "app/autoplay/PlayerAction.h"

#include "app/autoplay/ScreenTargets.h"
#include "app/components/SceneHandles.h"
#include "engine/ads/SimulatedAdvertService.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace app {

void PlayerAction::Perform(const SceneHandles& handles) const {
  switch (kind) {
    case Kind::TAP:
      // The bot passes the frame after the last polled one: with 120 polled, the tap is queued for
      // 121.
      if (handles.scriptedInput) handles.scriptedInput->Tap(position, frame);
      return;
    case Kind::PLAY:
      ScreenTargets::Press(handles.screens.play.Get());
      return;
    case Kind::REPLAY:
      ScreenTargets::Press(handles.screens.replay.Get());
      return;
    case Kind::UPGRADE: {
      const engine::SceneObject* panel = handles.screens.upgradePanel.Get();
      // Read before any press, so that a panel the player already had open is neither opened again
      // nor closed afterwards.
      const bool wasShown = panel && panel->ActiveSelf();
      if (!wasShown) ScreenTargets::Press(handles.screens.openUpgrades.Get());
      ScreenTargets::Press(ScreenTargets::UpgradeButton(handles.screens, upgradeId));
      if (!wasShown) ScreenTargets::Press(handles.screens.closeUpgrades.Get());
      return;
    }
    case Kind::WATCH_AD:
      ScreenTargets::Press(handles.screens.advert.Get());
      return;
    case Kind::SKIP_AD:
      if (handles.advertService) handles.advertService->Skip();
      return;
    case Kind::TIME_LIMIT:
      // The run ends now, as a death would end it: paid for the seconds played up to here.
      if (game::GameManager* manager = handles.gameManager.Get();
          manager && manager->CurrentGameplayState() == game::GameManager::GameplayState::IN_GAME) {
        // On the title or game-over screen the action has no effect.
        manager->GameOver();
      }
      return;
  }
}

const char* PlayerAction::KindName(Kind kind) {
  switch (kind) {
    case Kind::TAP: return "tap";
    case Kind::PLAY: return "play";
    case Kind::REPLAY: return "replay";
    case Kind::UPGRADE: return "upgrade";
    case Kind::WATCH_AD: return "advert";
    case Kind::SKIP_AD: return "skip-advert";
    case Kind::TIME_LIMIT: return "time-limit";
  }
  return "tap";
}

std::optional<PlayerAction::Kind> PlayerAction::KindFromName(std::string_view name) {
  // A new kind must be added to this list as well as to KindName, or its name would not be
  // recognised here.
  for (const Kind kind : {Kind::TAP, Kind::PLAY, Kind::REPLAY, Kind::UPGRADE, Kind::WATCH_AD, Kind::SKIP_AD, Kind::TIME_LIMIT}) {
    if (name == KindName(kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace app
