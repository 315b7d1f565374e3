#include "app/Program.h"

#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/scene/MainScene.h"
#include "engine/device/AppInfo.h"
#include "engine/log/Log.h"
#include "engine/scene/Application.h"
#include "game/core/GameManager.h"

namespace app {

namespace {
constexpr std::uint64_t DEFAULT_HEADLESS_FRAMES = 60 * 60;  // one minute of play

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

const char* StateName(game::GameManager::GameplayState state) {
  switch (state) {
    case game::GameManager::GameplayState::TITLE_SCREEN: return "title screen";
    case game::GameManager::GameplayState::IN_GAME: return "in game";
    case game::GameManager::GameplayState::GAMEOVER: return "game over";
  }
  return "unknown";
}
}  // namespace

int RunProgram(int argc, char** argv) {
  const CommandLine line = CommandLine::Parse(argc, argv);
  if (line.outcome == CommandLine::Outcome::EXIT_SUCCESS_NOW) {
    std::fputs(line.message.c_str(), stdout);
    return EXIT_SUCCESS;
  }
  if (line.outcome == CommandLine::Outcome::EXIT_FAILURE_NOW) {
    std::fprintf(stderr, "%s\n", line.message.c_str());
    return EXIT_FAILURE;
  }

  engine::AppInfo::SetProduct("Bladewood", BLADEWOOD_VERSION);
  if (line.dataDir) engine::AppInfo::SetPersistentDataPath(*line.dataDir);

  bool headless = line.headless;
  if (!headless) {
    // The window front end is not part of this build yet: play headless, and say so.
    std::fprintf(stderr, "bladewood: %s; running headless.\n",
                 HasDisplay() ? "the window front end is not available in this build" : "no display found");
    headless = true;
  }

  engine::Application application;
  application.SetSeed(line.seed);
  application.RegisterScene(MainScene::NAME, MainScene::Build);
  if (!application.LoadScene(MainScene::NAME)) return EXIT_FAILURE;

  const std::uint64_t frames = line.frames.value_or(DEFAULT_HEADLESS_FRAMES);
  application.RunHeadless(frames);

  const game::GameManager* manager = game::GameManager::instance;
  std::printf("Bladewood %s: %llu frames (%.2f s of game time), %s\n", engine::AppInfo::Version().c_str(),
              static_cast<unsigned long long>(application.FramesRun()),
              application.ActiveScene()->GetTime().GameTime(),
              manager ? StateName(manager->CurrentGameplayState()) : "no game flow");
  return EXIT_SUCCESS;
}

}  // namespace app
