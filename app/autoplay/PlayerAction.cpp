#include "app/autoplay/PlayerAction.h"

#include "app/scene/SceneHandles.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralEvents.h"
#include "game/ui/shop/UpgradableObjectButton.h"

namespace app {

void PlayerAction::Perform(const SceneHandles& handles) const {
  switch (kind) {
    case Kind::TAP:
      if (handles.scriptedInput) handles.scriptedInput->Tap(position, frame);
      return;
    case Kind::PLAY:
      if (handles.gameManager) handles.gameManager->StartGame();
      return;
    case Kind::REPLAY:
      game::GeneralEvents::Replay();
      return;
    case Kind::UPGRADE:
      game::UpgradableObjectButton::OnClicked.Raise(upgradeId);
      return;
  }
}

const char* PlayerAction::KindName(Kind kind) {
  switch (kind) {
    case Kind::TAP: return "tap";
    case Kind::PLAY: return "play";
    case Kind::REPLAY: return "replay";
    case Kind::UPGRADE: return "upgrade";
  }
  return "tap";
}

std::optional<PlayerAction::Kind> PlayerAction::KindFromName(std::string_view name) {
  for (const Kind kind : {Kind::TAP, Kind::PLAY, Kind::REPLAY, Kind::UPGRADE}) {
    if (name == KindName(kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace app
