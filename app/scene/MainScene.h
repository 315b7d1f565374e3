#pragma once
// The authored scene of the game, built in code from the content: every object, component,
// reference, the physics layers and the enable order. Listeners of one event run in the order their
// components were added here, so MainScene.cpp is where such orders are chosen (see its top).
#include <memory>
#include <string>

#include "app/content/Content.h"
#include "app/components/SceneHandles.h"

namespace engine {
class InputSource;
class Scene;
}  // namespace engine
namespace app {

// What a session adds to the authored scene.
struct MainSceneOptions {
  bool debug = false;  // the debug panel and the frame-rate overlay
};

class MainScene {
public:
  using Options = MainSceneOptions;
  static constexpr const char* NAME = "Main";
  // The whole scene, before it loads (Scene::Load or its first frame). The content must outlive the
  // scene. The input source becomes the scene's Input system; without one, a ScriptedInputSource
  // with nothing queued. handles.scriptedInput is set when the source is a ScriptedInputSource: a
  // tap queued for frame F reaches the game (Controller.OnTap) on frame F + 1, when the touch ends.
  static SceneHandles Build(engine::Scene& scene, const Content& content, std::unique_ptr<engine::InputSource> input,
                            const Options& options = {});
};

}  // namespace app
