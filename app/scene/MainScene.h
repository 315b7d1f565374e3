#pragma once
// The authored scene of the game, built in code: every object, component, reference and the enable
// order. Listeners of one event run in the order their components were added here, so this file is
// where such orders are chosen.
#include <string>

namespace engine {
class Scene;
}

namespace app {

class MainScene {
public:
  static constexpr const char* NAME = "Main";
  static void Build(engine::Scene& scene);
};

}  // namespace app
