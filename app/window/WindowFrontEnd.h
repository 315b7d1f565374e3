#pragma once
// WindowFrontEnd: the game in a window. It opens a resizable SDL window with an OpenGL 3.3 core
// context (OpenGL ES 3.0 where that is all there is), makes every GL object once, and drives a
// session as its FrameDriver: it pumps SDL's events (mouse, fingers and keys to the scene's
// SdlInputSource; focus loss, minimising and Escape during a run pause through FocusPause, whose
// overlay the next tap dismisses; closing the window ends the session), measures each frame's real
// step (or steps a fixed 1/60 s, for screenshots and benchmarks), draws the scene and its canvases
// and shows the frame (or, when told, only the frame of the screenshot). Sound plays through SDL_mixer; vibration rumbles through SDL haptics while the
// window is open, where a device with rumble exists. With a screenshot file it writes the frame asked for (or the last) as a PNG.
// Url opening is allowed while the window is open.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/session/FrameDriver.h"
#include "app/components/SceneHandles.h"
#include "engine/render/PngFile.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/sdl/SdlUrlOpener.h"

namespace engine {
class SdlInputSource;
class Scene;
namespace gl {
class GlRenderSystem;
}
}  // namespace engine

namespace app {

class FocusPause;

class WindowFrontEnd : public FrameDriver {
public:
  struct Options {
    int width = 540;   // pixels
    int height = 960;
    bool vsync = true;
    bool fixedStep = false;                      // every frame a fixed 1/60 s, whatever it took
    std::optional<std::string> screenshot;       // PNG file to write
    std::optional<std::uint64_t> screenshotFrame;  // the frame to write; nullopt: the last one
    // Draw and show only the screenshot's frame; the others run undrawn. The same picture, without
    // the cost of drawing frames nobody looks at (a software renderer spends most of a frame there).
    bool drawOnlyTheShot = false;
    std::string fontFolder;                      // the DejaVuSans*.ttf files' folder; empty: as fontconfig finds them
    engine::PngImage icon;                       // the window's icon; none without pixels
    // Called before each frame's events are pumped, with the number of the frame about to run
    // (tests push SDL events here).
    std::function<void(std::uint64_t frame, engine::Scene& scene, const SceneHandles& handles)> beforeFrame;
  };

  // Whether a window can be shown: an X or Wayland display, or a video driver chosen by SDL_VIDEODRIVER.
  static bool DisplayAvailable();

  WindowFrontEnd() = default;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;
  ~WindowFrontEnd() override;  // closes the window

  bool Open(const Options& options, std::string& error);  // false with the reason

  void PrepareScene(engine::Scene& scene) override;  // sound through SDL_mixer (silent without a device)
  std::unique_ptr<engine::InputSource> MakeInput(bool deviceTaps) override;
  void SceneBuilt(engine::Scene& scene, const SceneHandles& handles) override;
  std::optional<float> BeginFrame(engine::Scene& scene) override;
  void EndFrame(engine::Scene& scene, std::uint64_t framesRun) override;
  void SessionOver(engine::Scene& scene) override;
  bool ReportOutputs() override;  // the screenshot, if one was asked for

  // After the session: whether the screenshot was written, and why not.
  bool ScreenshotWritten() const { return m_screenshotWritten; }
  const std::string& ScreenshotError() const { return m_screenshotError; }
  const engine::gl::GlStats& LastStats() const { return m_renderer->LastStats(); }
  // Seconds the last buffer swap took: with a software renderer, finishing the frame's drawing and
  // handing its pixels to the display (benchmarks read it).
  double LastSwapSeconds() const { return m_lastSwapSeconds; }
  // The scene being shown (nullptr before the session builds it and after it ends).
  const engine::Scene* ShownScene() const { return m_scene; }
  Uint32 WindowId() const { return m_window ? SDL_GetWindowID(m_window) : 0; }
  int DrawableWidth() const { return m_drawableWidth; }
  int DrawableHeight() const { return m_drawableHeight; }

private:
  void UpdateSizes(engine::Scene& scene);
  void HandleWindowEvent(const SDL_Event& event, engine::Scene& scene);
  void TakeScreenshot();

  Options m_options;
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
  bool m_videoStarted = false;
  bool m_hapticsAsked = false;  // Vibration::Device() opened haptics for this window: closed with it
  engine::SdlUrlOpener m_urlOpener;  // Url's opener while the window is open
  std::unique_ptr<engine::gl::GlRenderer> m_renderer;  // made and destroyed with the context current
  // Of the scene being run (rebuilt with it).
  engine::SdlInputSource* m_input = nullptr;
  engine::gl::GlRenderSystem* m_renderSystem = nullptr;
  engine::Ref<FocusPause> m_pause;
  SceneHandles m_handles;
  const engine::Scene* m_scene = nullptr;
  bool m_swallowRelease = false;  // the tap that ends a pause does not reach the game
  int m_drawableWidth = 0;
  int m_drawableHeight = 0;
  Uint64 m_lastCounter = 0;
  double m_lastSwapSeconds = 0.0;
  std::uint64_t m_nextFrame = 1;
  bool m_drawing = true;  // the frame under way is drawn and shown
  std::vector<std::uint8_t> m_pixels;
  bool m_screenshotWritten = false;
  std::string m_screenshotError;
};

}  // namespace app
