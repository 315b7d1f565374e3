// The game in a browser page (build/web/index.html): the program with the page's command line
// (page.js passes --data-dir and --content-dir), its window the page's canvas, one frame of the one
// session loop per animation frame (requestAnimationFrame), never a blocking loop. The page hears of
// each completed write in the save folder (to copy it to IndexedDB), of the first frame shown, and
// can read the screens as text.
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLineSession.h"
#include "app/Program.h"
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

struct PageSession {
  app::CommandLineSession* session = nullptr;
  app::WindowFrontEnd* window = nullptr;
  bool firstFrameShown = false;
};
PageSession g_page;

void RunFrame(void*) {
  const bool more = g_page.session->Frame();
  if (!g_page.firstFrameShown) {
    g_page.firstFrameShown = true;
    bladewood_first_frame();
  }
  if (!more) {
    emscripten_cancel_main_loop();
    const int code = g_page.session->Finish();
    g_page.window = nullptr;
    bladewood_session_over(code);
  }
}

// The browser calls RunFrame once per animation frame. The program's stack stays as it is while the
// page lives (the session, the content, the data folder's lock): emscripten leaves main without
// unwinding it.
int RunSession(app::CommandLineSession& session) {
  if (!session.Start()) return session.Finish();
  g_page.session = &session;
  emscripten_set_main_loop_arg(&RunFrame, nullptr, 0, true);
  return EXIT_SUCCESS;  // not reached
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
  return app::RunProgram(argc, argv, "/content", platform);
}
