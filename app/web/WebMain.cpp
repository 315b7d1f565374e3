// The game in a browser page (build/web/index.html): the program with the page's command line
// (page.js passes --data-dir and --content-dir), its window the page's canvas, one frame of the one
// session loop per animation frame (requestAnimationFrame), never a blocking loop; the game lives
// on after main has returned. The page hears of each completed write in the save folder (to copy it
// to IndexedDB), of the first frame shown and of the session's end, and can read the screens as text.
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLineSession.h"
#include "app/Program.h"
#include "app/ProgramRun.h"
#include "app/web/BrowserVibrator.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Vibration.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIDump.h"

namespace {

EM_JS(void, bladewood_file_written, (), {
  if (typeof window !== 'undefined' && window.bladewoodFileWritten) window.bladewoodFileWritten();
});
EM_JS(void, bladewood_first_frame, (), {
  if (Module.bladewoodFirstFrame) Module.bladewoodFirstFrame();
});
EM_JS(void, bladewood_session_over, (int code), {
  if (Module.bladewoodSessionOver) Module.bladewoodSessionOver(code);
});

// The game under way, owned here, not on main's stack: main returns once the first frame is asked
// for, and the page's animation frames play on.
struct PageSession {
  std::unique_ptr<app::ProgramRun> run;
  app::WindowFrontEnd* window = nullptr;  // the run's, while it lives
  bool firstFrameShown = false;
};
PageSession g_page;

void RunFrame(void*) {
  const bool more = g_page.run->session->Frame();
  if (!g_page.firstFrameShown) {
    g_page.firstFrameShown = true;
    bladewood_first_frame();
  }
  if (!more) {
    emscripten_cancel_main_loop();
    const int code = g_page.run->session->Finish();
    g_page.window = nullptr;
    g_page.run.reset();  // the session, the window and the data folder's lock go, as at the end of main
    bladewood_session_over(code);
  }
}

// The browser calls RunFrame once per animation frame, from the next one on; main returns at once.
// Nothing is thrown to leave main (emscripten's simulated infinite loop throws through every frame
// of main's stack, and with WebAssembly's exceptions that runs their destructors).
int RunSession(std::unique_ptr<app::ProgramRun> run) {
  if (!run->session->Start()) return run->session->Finish();
  g_page.run = std::move(run);
  emscripten_set_main_loop_arg(&RunFrame, nullptr, 0, false);
  return EXIT_SUCCESS;
}

}  // namespace

// The screens as text (engine::UIDump), for the page's tests and for a report of what a player saw.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bladewood_ui_dump() {
  static std::string dump;
  const engine::Scene* scene = g_page.window ? g_page.window->ShownScene() : nullptr;
  dump = scene ? engine::UIDump::ToString(*scene) : std::string();
  return dump.c_str();
}

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "emscripten", 1);  // the page's canvas is the window
  engine::AtomicFile::SetReplacedListener([](const std::filesystem::path&) { bladewood_file_written(); });
  app::ProgramPlatform platform;
  platform.runSession = &RunSession;
  platform.windowOpened = [](app::WindowFrontEnd& window) {
    g_page.window = &window;
    engine::Vibration::Device().SetHaptics(std::make_unique<app::BrowserVibrator>());
  };
  const int code = app::RunProgram(argc, argv, "/content", platform);
  // A program that ends before its first frame (bad data, a session that cannot start) says so to
  // the page, which would otherwise wait for a frame.
  if (!g_page.run) {
    g_page.window = nullptr;
    bladewood_session_over(code);
  }
  return code;
}
