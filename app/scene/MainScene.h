#pragma once
// The authored scene of the game, built in code: every object, component, reference and the enable
// order. Listeners of one event run in the order their components were added here, so this file is
// where such orders are chosen.
#include <string>

namespace engine {
class Scene;
}
namespace game {
class Catalogue;
}

namespace app {

class MainScene {
public:
  static constexpr const char* NAME = "Main";
  // The form of the save file the game writes: gzip-compressed, which keeps casual eyes off it.
  static constexpr bool MASK_SAVE = true;

  // The catalogue is the program's, loaded before the scene; it must outlive the scene.
  static void Build(engine::Scene& scene, const game::Catalogue& catalogue);
};

}  // namespace app
