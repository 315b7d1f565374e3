#include "app/window/WindowFrontEnd.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/window/FocusPause.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Url.h"
#include "engine/device/Vibration.h"
#include "engine/render/PngFile.h"
#include "engine/render/gl/GlGlyphAtlas.h"
#include "engine/render/gl/GlRenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "engine/sdl/SdlHaptics.h"
#include "engine/sdl/SdlInputSource.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"

namespace app {

namespace {
bool Set(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as not set: DISPLAY="" gives false.
  return value && *value;
}

// Tries OpenGL 3.3 core, then OpenGL ES 3.0 (a phone, or a desktop without core profile support).
SDL_GLContext MakeContext(SDL_Window* window) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  if (SDL_GLContext context = SDL_GL_CreateContext(window)) return context;
  // SDL keeps attributes between calls, so the profile and both version numbers are set again for
  // the second try. If that fails too the result is null, and SDL_GetError describes the later
  // failure.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  return SDL_GL_CreateContext(window);
}

bool IsPress(const SDL_Event& event) {
  return (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) || event.type == SDL_FINGERDOWN;
}
// The end of the press that resumed a pause: the button's release, or a real finger's lift. A mouse
// press comes as its finger copy first and then as itself, and so does its release, so the copy's
// lift comes before the button's.
bool EndsPress(const SDL_Event& event) {
  return (event.type == SDL_MOUSEBUTTONUP && event.button.which != SDL_TOUCH_MOUSEID) ||
         (event.type == SDL_FINGERUP && event.tfinger.touchId != SDL_MOUSE_TOUCHID);
}
bool IsPointer(const SDL_Event& event) {
  return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEMOTION ||
         event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION;
}
}  // namespace

bool WindowFrontEnd::DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

WindowFrontEnd::~WindowFrontEnd() {
  engine::Url::SetOpener(nullptr);
  if (m_hapticsAsked) engine::Vibration::Device().SetHaptics(nullptr);
  if (m_context) {
    m_renderer.reset();  // its GL objects go while their context is current
    SDL_GL_DeleteContext(m_context);
  }
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowFrontEnd::Open(const Options& options, std::string& error) {
  m_options = options;
  // The left mouse button also comes as a finger (SDL's copy, on its own touch device), so that a
  // click is a tap and a drag a swipe through the touch controller, the one the game enables: one
  // way in for the mouse and the finger. The interface counts such a press once (the finger).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL cannot start its video: ") + SDL_GetError();
    return false;
  }
  m_videoStarted = true;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  m_window = SDL_CreateWindow("Bladewood", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_window) {
    error = std::string("the window cannot open: ") + SDL_GetError();
    return false;
  }
  if (!options.icon.rgba.empty()) {
    // Bytes R, G, B, A in memory, whatever the machine's byte order.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options.icon.rgba.data()),
                                                           options.icon.width, options.icon.height, 32,
                                                           options.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(m_window, icon);
      SDL_FreeSurface(icon);
    }
  }
  m_context = MakeContext(m_window);
  if (!m_context) {
    error = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  std::optional<engine::gl::FontFiles> fonts = options.fontFolder.empty()
                                                  ? engine::gl::FontFiles::Find(error)
                                                  : engine::gl::FontFiles::InFolder(options.fontFolder);
  if (!fonts) return false;
  m_renderer = std::make_unique<engine::gl::GlRenderer>();
  if (!m_renderer->Create(*fonts, error)) {
    error = "the renderer cannot start: " + error;
    return false;
  }
  SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
  engine::Url::SetOpener(&m_urlOpener);
  // The player's vibration rumbles a game pad or a phone where SDL finds one with rumble; without
  // one the requests are only counted, and the window plays on.
  engine::Vibration::Device().SetHaptics(engine::SdlHaptics::Open());
  m_hapticsAsked = true;
  return true;
}

// The mixer, or silence on the null backend when no audio device opens (SDL_AUDIODRIVER=dummy opens
// it without one).
void WindowFrontEnd::PrepareScene(engine::Scene& scene) { engine::AudioSystem::Install(scene, engine::MixerAudioBackend::Open()); }

std::unique_ptr<engine::InputSource> WindowFrontEnd::MakeInput(bool deviceTaps) {
  auto input = std::make_unique<engine::SdlInputSource>(deviceTaps);
  // The caller owns the input source; m_input is a plain pointer that is usable only while the
  // caller keeps it alive.
  m_input = input.get();
  return input;
}

void WindowFrontEnd::SceneBuilt(engine::Scene& scene, const SceneHandles& handles) {
  m_handles = handles;
  m_scene = &scene;
  if (!engine::UISystem::Of(scene)) scene.AddSystem<engine::UISystem>();
  m_renderSystem = &scene.AddSystem<engine::gl::GlRenderSystem>(*m_renderer);
  m_pause = FocusPause::Build(scene);
  m_swallowRelease = false;
  UpdateSizes(scene);
}

void WindowFrontEnd::UpdateSizes(engine::Scene& scene) {
  SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
  const engine::Vector2 size{static_cast<float>(m_drawableWidth), static_cast<float>(m_drawableHeight)};
  if (engine::UISystem* ui = engine::UISystem::Of(scene)) ui->SetScreenSize(size);
  if (m_renderSystem) m_renderSystem->SetDrawableSize(m_drawableWidth, m_drawableHeight);
  if (m_input) {
    m_input->SetDrawableSize(m_drawableWidth, m_drawableHeight);
    // SDL gives mouse positions in window units, while the scene works in drawable pixels. A
    // window 540 wide with a drawable of 1080 gives 1080 / 540 = 2, so x = 270 becomes 540. A
    // width of 0 gives 1 instead of a division by zero.
    m_input->SetScale(windowWidth > 0 ? static_cast<float>(m_drawableWidth) / static_cast<float>(windowWidth) : 1.0f);
  }
}

void WindowFrontEnd::HandleWindowEvent(const SDL_Event& event, engine::Scene& scene) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // Losing focus and being minimised can both arrive for one action; the second Pause has no
      // effect. Regaining focus does not resume: that takes a press in BeginFrame.
      if (m_pause) m_pause->Pause();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: UpdateSizes(scene); break;
    default: break;
  }
}

std::optional<float> WindowFrontEnd::BeginFrame(engine::Scene& scene) {
  if (m_options.beforeFrame) m_options.beforeFrame(m_nextFrame, scene, m_handles);
  SDL_Event event;
  bool quit = false;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      quit = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(event, scene);
    } else if (m_pause && m_pause->IsPaused() && IsPress(event)) {
      m_pause->Resume();
      m_swallowRelease = true;
    } else if (m_swallowRelease && IsPointer(event)) {
      m_swallowRelease = !EndsPress(event);  // the whole resuming press, in both its forms
    } else if (m_pause && m_pause->IsPaused() && IsPointer(event)) {
      // Nothing under the overlay hears the pointer.
    } else {
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat && m_pause &&
          m_handles.gameManager &&
          m_handles.gameManager->CurrentGameplayState() == game::GameManager::GameplayState::IN_GAME) {
        m_pause->Pause();
      }
      if (m_input) m_input->HandleEvent(event);
    }
  }
  if (quit) return std::nullopt;
  m_drawing = !m_options.drawOnlyTheShot || m_nextFrame == m_options.screenshotFrame;
  if (m_renderSystem) m_renderSystem->SetDrawing(m_drawing);
  ++m_nextFrame;
  const Uint64 now = SDL_GetPerformanceCounter();
  float step = engine::Time::FIXED_FRAME_STEP;
  if (!m_options.fixedStep && m_lastCounter != 0) {
    step = static_cast<float>(static_cast<double>(now - m_lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency()));
    step = std::clamp(step, 0.0f, engine::Time::MAX_REAL_STEP);
  }
  m_lastCounter = now;
  return step;
}

// Callers must check that m_options.screenshot holds a path, as it is dereferenced here. The
// pixels are those drawn but not yet swapped.
void WindowFrontEnd::TakeScreenshot() {
  engine::PngImage image;
  image.width = m_drawableWidth;
  image.height = m_drawableHeight;
  engine::gl::GlRenderer::ReadPixels(image.width, image.height, image.rgba);
  // The window's alpha is not the picture's: a screenshot is opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  m_screenshotWritten = engine::PngFile::Write(*m_options.screenshot, image, m_screenshotError);
}

void WindowFrontEnd::EndFrame(engine::Scene& /*scene*/, std::uint64_t framesRun) {
  if (!m_drawing) return;
  if (m_options.screenshot && !m_screenshotWritten && m_options.screenshotFrame && framesRun == *m_options.screenshotFrame) {
    TakeScreenshot();
  }
  const Uint64 before = SDL_GetPerformanceCounter();
  SDL_GL_SwapWindow(m_window);
  m_lastSwapSeconds = static_cast<double>(SDL_GetPerformanceCounter() - before) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowFrontEnd::SessionOver(engine::Scene& scene) {
  m_scene = nullptr;
  if (!m_options.screenshot || m_screenshotWritten) return;
  // The last frame shown is gone with the swap (or was never drawn): draw it again.
  m_renderer->DrawFrame(scene, m_drawableWidth, m_drawableHeight);
  TakeScreenshot();
}

bool WindowFrontEnd::ReportOutputs() {
  if (!m_options.screenshot) return true;
  if (m_screenshotWritten) {
    std::fprintf(stderr, "bladewood: the screenshot is in %s\n", m_options.screenshot->c_str());
    return true;
  }
  std::fprintf(stderr, "bladewood: the screenshot cannot be written to %s: %s\n", m_options.screenshot->c_str(),
               m_screenshotError.c_str());
  return false;
}

}  // namespace app
