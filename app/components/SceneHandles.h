#pragma once
// What the program, the autoplay bot and the tests may hold of a built scene: references to the
// components they watch or drive, and the scene's input source. Everything here belongs to the
// scene; a Ref is empty once its scene is gone, and the input source dies with the scene.
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Camera;
class SceneObject;
class ScriptedInputSource;
class SimulatedAdvertService;
}  // namespace engine
namespace game {
class AudioManager;
class ComboManager;
class CrossfadingMusic;
class CurrencyManager;
class CustomizationUIBrain;
class GameManager;
class GameStateManager;
class LevelManager;
class Pool;
class ScoreManager;
class TimingPlayer;
class AdsManager;
class AdsMultiplierButton;
class SupportManager;
class TutorialTrigger;
class UpgradableWeaponWithPerfect;
class ZoningManager;
class VibrationManager;
}  // namespace game

namespace app {

// The controls a player presses on the screens, for the bot and for replays of older recordings.
struct ScreenControls {
  engine::Ref<engine::Button> play;
  engine::Ref<engine::Button> replay;
  engine::Ref<engine::Button> advert;  // the game-over screen's rewarded advert
  engine::Ref<engine::Button> openShop;
  engine::Ref<engine::Button> closeShop;
  engine::Ref<engine::Button> openUpgrades;
  engine::Ref<engine::Button> closeUpgrades;
  std::vector<engine::Ref<engine::Button>> shopTabs;  // one per catalogue category, in order
  engine::Ref<game::CustomizationUIBrain> shop;       // its ShopButtons() are the items of the shown tab
  engine::Ref<engine::SceneObject> shopPanel;
  engine::Ref<engine::SceneObject> shopViewport;      // items outside it cannot be tapped
  engine::Ref<engine::SceneObject> upgradePanel;
  engine::Ref<engine::SceneObject> upgradeList;       // its children are the upgrade parts
  engine::Ref<engine::SceneObject> debugShow;         // --debug only
};

struct SceneHandles {
  engine::Ref<game::GameManager> gameManager;  // the play control's target: StartGame
  engine::Ref<engine::SceneObject> titleScreenObjects;  // shown on the title screen only
  engine::Ref<engine::SceneObject> gameplayObjects;     // shown during runs only
  engine::Ref<game::GameStateManager> gameStateManager;
  engine::Ref<game::CurrencyManager> currencyManager;
  engine::Ref<game::ScoreManager> scoreManager;
  engine::Ref<game::ComboManager> comboManager;
  engine::Ref<game::TimingPlayer> player;
  engine::Ref<game::UpgradableWeaponWithPerfect> weapon;  // zone boxes: PerfectOverlapBoxPosition/Scale ...
  engine::Ref<game::TutorialTrigger> tutorialTrigger;
  engine::Ref<game::AudioManager> audioManager;  // its outputs: m_musicAudioSource, m_sfxAudioSource
  engine::Ref<game::CrossfadingMusic> music;
  engine::Ref<game::VibrationManager> vibrationManager;
  engine::Ref<game::LevelManager> levelManager;  // the hand-made levels, started with A in a run
  std::vector<engine::Ref<game::Pool>> enemyPools;  // the enemies on the road are their active instances
  ScreenControls screens;
  engine::Ref<game::ZoningManager> zoningManager;
  engine::Ref<engine::Camera> camera;
  engine::Ref<game::AdsManager> adsManager;
  engine::Ref<game::SupportManager> supportManager;
  engine::Ref<game::AdsMultiplierButton> advertButton;  // on the game-over screen: WatchAd
  // The scene's advert provider (owned by the scene as a system): the bot skips its countdown.
  engine::SimulatedAdvertService* advertService = nullptr;
  // Headless taps go here (owned by the scene's Input system); nullptr when the scene reads a device.
  engine::ScriptedInputSource* scriptedInput = nullptr;
};

}  // namespace app
