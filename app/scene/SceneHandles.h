#pragma once
// What the program, the autoplay bot and the tests may hold of a built scene: references to the
// components they watch or drive, and the scene's input source. Everything here belongs to the
// scene; a Ref is empty once its scene is gone, and the input source dies with the scene.
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class ScriptedInputSource;
}
namespace game {
class ComboManager;
class CurrencyManager;
class GameManager;
class GameStateManager;
class Pool;
class ScoreManager;
class TimingPlayer;
class TutorialTrigger;
class UpgradableWeaponWithPerfect;
}  // namespace game

namespace app {

struct SceneHandles {
  engine::Ref<game::GameManager> gameManager;  // the play control's target: StartGame
  engine::Ref<game::GameStateManager> gameStateManager;
  engine::Ref<game::CurrencyManager> currencyManager;
  engine::Ref<game::ScoreManager> scoreManager;
  engine::Ref<game::ComboManager> comboManager;
  engine::Ref<game::TimingPlayer> player;
  engine::Ref<game::UpgradableWeaponWithPerfect> weapon;  // zone boxes: PerfectOverlapBoxPosition/Scale ...
  engine::Ref<game::TutorialTrigger> tutorialTrigger;
  std::vector<engine::Ref<game::Pool>> enemyPools;  // the enemies on the road are their active instances
  // Headless taps go here (owned by the scene's Input system); nullptr when the scene reads a device.
  engine::ScriptedInputSource* scriptedInput = nullptr;
};

}  // namespace app
