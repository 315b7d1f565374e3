#pragma once
// FrameDriver: what a session needs from a front end that is not the headless loop: its devices
// and the input source of the scene, a look at the scene once it is built (to add the renderer and
// overlays), each frame's real step (or the news that the player closed the window), the end of each
// frame (to show it), and, once the session's runs are printed, a word on the front end's own files.
// A Session calls it from inside its Frame; the front end calls Frame (see Session).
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
  // Once, after the session's runs are printed: where the front end's own files went (a screenshot),
  // on stdout, or why one could not be written, on stderr; false in that case.
  virtual bool ReportOutputs() = 0;
};

}  // namespace app
