#pragma once
// FrameDriver: what a session needs from a front end that is not the headless loop: its devices
// and the input source of the scene, a look at the scene once it is built (to add the renderer and overlays),
// each frame's real step (or the news that the player closed the window), and the end of each
// frame (to show it). Session runs its session through one when it is given one.
#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class InputSource;
class Scene;
}  // namespace engine

namespace app {

struct SceneHandles;

class FrameDriver {
public:
  virtual ~FrameDriver() = default;
  // Before the authored scene is built on `scene`: the front end's devices (the sound output).
  virtual void PrepareScene(engine::Scene& scene) = 0;
  // The scene's input; `deviceTaps` is false while the bot or a replay taps.
  virtual std::unique_ptr<engine::InputSource> MakeInput(bool deviceTaps) = 0;
  // After the authored scene and the session's own objects are built, before it loads.
  virtual void SceneBuilt(engine::Scene& scene, const SceneHandles& handles) = 0;
  // Before each frame: the real step in seconds, or nullopt when the session must end now.
  virtual std::optional<float> BeginFrame(engine::Scene& scene) = 0;
  // After each frame, with the number of frames run so far.
  virtual void EndFrame(engine::Scene& scene, std::uint64_t framesRun) = 0;
  // Once, after the last frame.
  virtual void SessionOver(engine::Scene& scene) = 0;
};

}  // namespace app
