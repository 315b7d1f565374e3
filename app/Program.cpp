#include "app/Program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/scene/MainScene.h"
#include "engine/device/AppInfo.h"
#include "engine/device/UtcTimestamp.h"
#include "engine/log/Log.h"
#include "engine/scene/Application.h"
#include "game/core/GameManager.h"
#include "game/progression/Catalogue.h"
#include "game/progression/CatalogueError.h"
#include "game/progression/CatalogueLoader.h"
#include "game/progression/GameStateManager.h"
#include "game/progression/SaveError.h"
#include "game/progression/SaveSystem.h"

namespace app {

namespace {
namespace fs = std::filesystem;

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

// A bad catalogue stops the program here, before any scene object exists.
std::optional<game::Catalogue> LoadCatalogue(const fs::path& contentDir) {
  try {
    return game::CatalogueLoader::Load(contentDir / game::CatalogueLoader::CATALOGUE_FILENAME);
  } catch (const game::CatalogueError& error) {
    std::fprintf(stderr, "bladewood: the catalogue cannot be used: %s\n", error.what());
    return std::nullopt;
  }
}

// Prints the document the game reads from the save, in its plain form, whichever form is stored.
int ShowSave() {
  const fs::path path = game::SaveSystem::GetSavePath();
  if (!game::SaveSystem::HasSave()) {
    std::fprintf(stderr, "bladewood: there is no save to show: %s does not exist\n", path.c_str());
    return EXIT_FAILURE;
  }
  std::string document;
  try {
    document = game::SaveSystem::RawSerialize(game::SaveSystem::Load());
  } catch (const game::SaveError& error) {
    std::fprintf(stderr, "bladewood: the save cannot be shown: %s\n", error.what());
    return EXIT_FAILURE;
  }
  std::fwrite(document.data(), 1, document.size(), stdout);
  // The document ends without a line feed; a terminal's prompt should not follow on its last line.
  if (::isatty(STDOUT_FILENO)) std::fputc('\n', stdout);
  return EXIT_SUCCESS;
}

// Keeps the old save as "config.yox.reset-<UTC time>" (never over another file), then writes the
// catalogue's new save in the game's form.
int ResetSave(const game::Catalogue& catalogue) {
  const fs::path path = game::SaveSystem::GetSavePath();
  std::optional<fs::path> aside;
  if (game::SaveSystem::HasSave()) {
    const std::string stem = path.string() + ".reset-" + engine::UtcTimestamp();
    aside = stem;
    std::error_code error;
    for (int copy = 2; fs::exists(*aside, error); ++copy) aside = stem + "-" + std::to_string(copy);
    fs::rename(path, *aside, error);
    if (error) {
      std::fprintf(stderr, "bladewood: the save cannot be reset: %s cannot be moved aside (%s)\n", path.c_str(),
                   error.message().c_str());
      return EXIT_FAILURE;
    }
  }
  game::GameState state;
  state.SetNewSave(*catalogue.m_shopData, *catalogue.m_upgradeData);
  try {
    game::SaveSystem::Save(state, MainScene::MASK_SAVE);
  } catch (const game::SaveError& error) {
    std::fprintf(stderr, "bladewood: the new save cannot be written: %s%s%s\n", error.what(),
                 aside ? "; the old save is kept as " : "", aside ? aside->c_str() : "");
    return EXIT_FAILURE;
  }
  if (aside) {
    std::printf("bladewood: the old save is kept as %s; a new save is in %s\n", aside->c_str(), path.c_str());
  } else {
    std::printf("bladewood: there was no save; a new save is in %s\n", path.c_str());
  }
  return EXIT_SUCCESS;
}

int Play(const CommandLine& line, const game::Catalogue& catalogue) {
  bool headless = line.headless;
  if (!headless) {
    // The window front end is not part of this build yet: play headless, and say so.
    std::fprintf(stderr, "bladewood: %s; running headless.\n",
                 HasDisplay() ? "the window front end is not available in this build" : "no display found");
    headless = true;
  }

  engine::Application application;
  application.SetSeed(line.seed);
  application.RegisterScene(MainScene::NAME,
                            [&catalogue](engine::Scene& scene) { MainScene::Build(scene, catalogue); });
  if (!application.LoadScene(MainScene::NAME)) return EXIT_FAILURE;

  const std::uint64_t frames = line.frames.value_or(DEFAULT_HEADLESS_FRAMES);
  application.RunHeadless(frames);

  const game::GameManager* manager = game::GameManager::instance;
  std::printf("Bladewood %s: %llu frames (%.2f s of game time), %s", engine::AppInfo::Version().c_str(),
              static_cast<unsigned long long>(application.FramesRun()),
              application.ActiveScene()->GetTime().GameTime(),
              manager ? StateName(manager->CurrentGameplayState()) : "no game flow");
  if (manager) std::printf(", best score %.0f", manager->GetSession().CurrentBestScore());
  if (game::GameStateManager::IsReady()) {
    std::printf(", %d currency", game::GameStateManager::GameState().m_hardCurrency);
  }
  std::printf("\n");
  return EXIT_SUCCESS;
}
}  // namespace

int RunProgram(int argc, char** argv) { return RunProgram(argc, argv, BLADEWOOD_CONTENT_DIR); }

int RunProgram(int argc, char** argv, const fs::path& contentDir) {
  const CommandLine line = CommandLine::Parse(argc, argv);
  if (line.outcome == CommandLine::Outcome::EXIT_SUCCESS_NOW) {
    std::fputs(line.message.c_str(), stdout);
    return EXIT_SUCCESS;
  }
  if (line.outcome == CommandLine::Outcome::EXIT_FAILURE_NOW) {
    std::fprintf(stderr, "%s\n", line.message.c_str());
    return EXIT_FAILURE;
  }

  // Showing the save needs no catalogue: it stays possible when the data files are broken.
  std::optional<game::Catalogue> catalogue;
  if (line.command != CommandLine::Command::SAVE_SHOW) {
    catalogue = LoadCatalogue(contentDir);
    if (!catalogue) return EXIT_FAILURE;
  }

  engine::AppInfo::SetProduct("Bladewood", BLADEWOOD_VERSION);
  if (line.dataDir) engine::AppInfo::SetPersistentDataPath(*line.dataDir);

  switch (line.command) {
    case CommandLine::Command::SAVE_SHOW: return ShowSave();
    case CommandLine::Command::SAVE_RESET: return ResetSave(*catalogue);
    case CommandLine::Command::PLAY: break;
  }
  return Play(line, *catalogue);
}

}  // namespace app
