#include "app/Program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/autoplay/HeadlessGame.h"
#include "app/autoplay/Recording.h"
#include "app/scene/Content.h"
#include "app/scene/ContentLoader.h"
#include "app/scene/MainScene.h"
#include "engine/data/DataError.h"
#include "engine/device/AppInfo.h"
#include "engine/device/UtcTimestamp.h"
#include "engine/input/InputSource.h"
#include "game/progression/Catalogue.h"
#include "game/progression/SaveError.h"
#include "game/progression/SaveSystem.h"

namespace app {

namespace {
namespace fs = std::filesystem;

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// A bad data file stops the program here, with its file, field and reason, before any scene
// object exists and before the save is touched.
std::optional<Content> LoadContent(const fs::path& contentDir) {
  try {
    return ContentLoader::Load(contentDir);
  } catch (const engine::DataError& error) {
    std::fprintf(stderr, "bladewood: the game's data cannot be used: %s\n", error.what());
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
// catalogue's new save in the form the game's settings choose.
int ResetSave(const game::Catalogue& catalogue, bool compressed) {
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
    game::SaveSystem::Save(state, compressed);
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

// An output file must be possible before minutes of play are spent on it.
bool CanWriteInto(const std::optional<std::string>& file, const char* option) {
  if (!file) return true;
  const fs::path folder = fs::path(*file).parent_path();
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return true;
  std::fprintf(stderr, "bladewood: %s %s: the folder %s does not exist\n", option, file->c_str(), folder.c_str());
  return false;
}

bool WriteOutput(const std::optional<std::string>& file, const char* what, const auto& document) {
  if (!file) return true;
  std::string error;
  if (document.Write(*file, &error)) return true;
  std::fprintf(stderr, "bladewood: the %s cannot be written to %s: %s\n", what, file->c_str(), error.c_str());
  return false;
}

int Play(const CommandLine& line, const Content& content, const Recording* replay) {
  HeadlessGame::Options options;
  options.seed = line.seed.value_or(0);
  options.frameLimit = line.frames;
  if (replay) {
    options.mode = HeadlessGame::Mode::REPLAY;
    options.replay = replay;
  } else if (line.autoplay || !line.headless) {
    options.mode = HeadlessGame::Mode::AUTOPLAY;
    options.orders.skill = line.autoplay.value_or(BotSkill::Of(BotSkill::Level::GOOD));
    options.orders.runs = line.runs.value_or(1);
    options.orders.maxSeconds = line.maxSeconds.value_or(AutoplayBot::DEFAULT_MAX_SECONDS);
    options.orders.spend = line.spend;
  }
  if (!line.headless) {
    // The window front end is not part of this build yet: the bot plays headless, and says so.
    std::fprintf(stderr, "bladewood: %s; playing headless%s.\n",
                 HasDisplay() ? "the window front end is not available in this build" : "no display found",
                 replay ? "" : line.autoplay ? " with the bot" : ", one run by the bot");
  }

  const HeadlessGame::Outcome outcome = HeadlessGame::Play(
      [&content](engine::Scene& scene, std::unique_ptr<engine::InputSource> input) {
        return MainScene::Build(scene, content, std::move(input));
      },
      options);
  const RunReport& report = outcome.report;

  if (options.mode == HeadlessGame::Mode::IDLE) {
    std::printf("Bladewood %s: %llu frames (%.2f s of game time), %s, best score %.0f, %d currency\n",
                engine::AppInfo::Version().c_str(), static_cast<unsigned long long>(outcome.frames),
                outcome.gameSeconds, outcome.state, report.bestScore, report.finalBalance);
  } else {
    for (std::size_t i = 0; i < report.runs.size(); ++i) std::printf("%s\n", RunReport::RunLine(i + 1, report.runs[i]).c_str());
    std::printf("%s\n", report.TotalLine().c_str());
  }

  bool ok = true;
  switch (outcome.ending) {
    case HeadlessGame::Ending::DONE: break;
    case HeadlessGame::Ending::FRAME_LIMIT:
      std::printf("bladewood: stopped after %llu frames, as asked, %s\n", static_cast<unsigned long long>(outcome.frames),
                  outcome.state);
      break;
    case HeadlessGame::Ending::STUCK:
      std::fprintf(stderr, "bladewood: run %zu did not end within %llu frames (%s); the session stops here\n",
                   report.runs.size() + 1, static_cast<unsigned long long>(outcome.frames), outcome.state);
      ok = false;
      break;
    case HeadlessGame::Ending::DIVERGED:
      std::fprintf(stderr, "bladewood: the replay did not play as recorded: %zu of %d runs finished in its %llu frames\n",
                   report.runs.size(), replay ? replay->runs : 0, static_cast<unsigned long long>(outcome.frames));
      ok = false;
      break;
  }
  if (!outcome.startDifferences.empty()) {
    std::fprintf(stderr, "bladewood: the recording was made from another save (%s): its runs may play differently\n",
                 outcome.startDifferences.c_str());
  }
  // Written whatever the ending: the runs that did finish are worth keeping.
  ok = WriteOutput(line.report, "report", report) && ok;
  if (options.mode == HeadlessGame::Mode::AUTOPLAY) ok = WriteOutput(line.record, "recording", outcome.recording) && ok;
  return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
}  // namespace

int RunProgram(int argc, char** argv) { return RunProgram(argc, argv, BLADEWOOD_CONTENT_DIR); }

int RunProgram(int argc, char** argv, const fs::path& defaultContentDir) {
  const CommandLine line = CommandLine::Parse(argc, argv);
  if (line.outcome == CommandLine::Outcome::EXIT_SUCCESS_NOW) {
    std::fputs(line.message.c_str(), stdout);
    return EXIT_SUCCESS;
  }
  if (line.outcome == CommandLine::Outcome::EXIT_FAILURE_NOW) {
    std::fprintf(stderr, "%s\n", line.message.c_str());
    return EXIT_FAILURE;
  }
  const fs::path contentDir = line.contentDir ? fs::path(*line.contentDir) : defaultContentDir;

  // Everything that can be refused is checked before the save is touched.
  std::optional<Recording> replay;
  if (line.replay) {
    try {
      replay = Recording::Read(*line.replay);
    } catch (const engine::DataError& error) {
      std::fprintf(stderr, "bladewood: the recording cannot be replayed: %s\n", error.what());
      return EXIT_FAILURE;
    }
  }
  if (!CanWriteInto(line.report, "--report") || !CanWriteInto(line.record, "--record")) return EXIT_FAILURE;

  // Showing the save needs no data: it stays possible when the data files are broken.
  std::optional<Content> content;
  if (line.command != CommandLine::Command::SAVE_SHOW) {
    content = LoadContent(contentDir);
    if (!content) return EXIT_FAILURE;
  }

  engine::AppInfo::SetProduct("Bladewood", BLADEWOOD_VERSION);
  if (line.dataDir) engine::AppInfo::SetPersistentDataPath(*line.dataDir);

  switch (line.command) {
    case CommandLine::Command::SAVE_SHOW: return ShowSave();
    case CommandLine::Command::SAVE_RESET: return ResetSave(content->catalogue, content->settings.compressedSave);
    case CommandLine::Command::PLAY: break;
  }
  return Play(line, *content, replay ? &*replay : nullptr);
}

}  // namespace app
