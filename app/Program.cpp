#include "app/Program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandLineSession.h"
#include "app/ProgramRun.h"
#include "app/icon/IconPainter.h"
#include "app/autoplay/Recording.h"
#include "app/content/Content.h"
#include "app/content/ContentLoader.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/data/DataError.h"
#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Culture.h"
#include "engine/device/FileAside.h"
#include "engine/device/FolderDigest.h"
#include "engine/device/FolderLock.h"
#include "engine/device/Preferences.h"
#include "engine/log/Log.h"
#include "engine/sdl/SdlDataFolder.h"
#include "game/progression/Catalogue.h"
#include "app/content/CatalogueLoader.h"
#include "game/progression/SaveError.h"
#include "game/progression/SaveSystem.h"

namespace app {

namespace {
namespace fs = std::filesystem;

// A temporary file of an interrupted save is removed once it is this old: a save takes milliseconds.
constexpr std::chrono::seconds STALE_TEMPORARY_AGE{60};
constexpr int WINDOW_ICON_SIZE = 64;  // pixels; the desktop scales it

// A bad data file stops the program here, with its file, field and reason, before any scene
// object exists and before the save is touched.
std::optional<Content> LoadContent(const fs::path& contentDir, const std::vector<ContentOverride>& overrides) {
  try {
    return ContentLoader::Load(contentDir, overrides);
  } catch (const engine::DataError& error) {
    std::fprintf(stderr, "bladewood: the game's data cannot be used: %s\n", error.what());
    return std::nullopt;
  }
}

// `bladewood check`: every fault of the data folder, one a line on standard output, and a summary;
// nothing is written, no save nor preferences are touched.
int CheckContent(const fs::path& contentDir, const std::vector<ContentOverride>& overrides) {
  const ContentLoader::Check check = ContentLoader::CheckFolder(contentDir, overrides);
  for (std::size_t i = 0; i < check.faults.size(); ++i) {
    const engine::DataError& fault = check.faults[i];
    std::string line = fault.what();
    // The value as written, unless the reason starts with it already.
    std::string value = check.values[i];
    if (value.size() > 60) value = value.substr(0, 57) + "...";
    if (!value.empty() && fault.Reason().rfind(check.values[i], 0) != 0) line += " (the value: " + value + ")";
    std::printf("%s\n", line.c_str());
  }
  const std::size_t files = ContentLoader::FILE_NAMES.size();
  if (check.faults.empty()) {
    std::printf("bladewood check: the %zu data files of %s hold no fault\n", files, contentDir.c_str());
    return EXIT_SUCCESS;
  }
  std::set<std::string> faulty;
  for (const engine::DataError& fault : check.faults) faulty.insert(fault.File());
  std::printf("bladewood check: %zu %s in %zu of the %zu data files of %s\n", check.faults.size(),
              check.faults.size() == 1 ? "fault" : "faults", faulty.size(), files, contentDir.c_str());
  return EXIT_FAILURE;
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
    std::string error;
    aside = engine::FileAside::Move(path, "reset", &error);
    if (!aside) {
      std::fprintf(stderr, "bladewood: the save cannot be reset: %s cannot be moved aside (%s)\n", path.c_str(),
                   error.c_str());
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
    std::fprintf(stderr, "bladewood: the old save is kept as %s; a new save is in %s\n", aside->c_str(), path.c_str());
  } else {
    std::fprintf(stderr, "bladewood: there was no save; a new save is in %s\n", path.c_str());
  }
  return EXIT_SUCCESS;
}

// Two names of one file: the same file on disk (through links, "." or ".."), or, for a file not made
// yet, the same place once the path is made absolute.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  std::error_code errorA;
  std::error_code errorB;
  const fs::path absoluteA = fs::weakly_canonical(a, errorA);
  const fs::path absoluteB = fs::weakly_canonical(b, errorB);
  return !errorA && !errorB && absoluteA == absoluteB;
}

// An output file must be possible, and must destroy nothing the program reads, before minutes of
// play are spent on it: not the save, the preferences, a data file or the recording being replayed.
// What stands at a path, in an error.
const char* KindOf(const fs::file_status& status) {
  switch (status.type()) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::symlink: return "a symbolic link";
    case fs::file_type::character: return "a character device";
    case fs::file_type::block: return "a block device";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    default: return "no regular file";
  }
}

bool CanWriteOutput(const std::optional<std::string>& file, const char* option,
                    const std::vector<std::pair<fs::path, std::string>>& kept) {
  if (!file) return true;
  for (const auto& [path, what] : kept) {
    if (!SameFile(*file, path)) continue;
    std::fprintf(stderr, "bladewood: %s %s is %s (%s): writing it would destroy it; give another file\n", option,
                 file->c_str(), what.c_str(), path.c_str());
    return false;
  }
  const fs::path folder = fs::path(*file).parent_path().empty() ? fs::path(".") : fs::path(*file).parent_path();
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    std::fprintf(stderr, "bladewood: %s %s: the folder %s does not exist\n", option, file->c_str(), folder.c_str());
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    std::fprintf(stderr, "bladewood: %s %s: the folder %s cannot be written\n", option, file->c_str(), folder.c_str());
    return false;
  }
  // The output replaces its path by a rename: anything there but a regular file (a device such as
  // /dev/null, a FIFO, a link, a folder) would be replaced by a regular file. Not followed.
  const fs::file_status there = fs::symlink_status(*file, error);
  if (fs::exists(there) && !fs::is_regular_file(there)) {
    std::fprintf(stderr, "bladewood: %s %s is %s, not a regular file: an output must be a new file or a regular one\n",
                 option, file->c_str(), KindOf(there));
    return false;
  }
  // The writer's own temporary file, made and removed now: a name over the file system's limit or a
  // folder that refuses new files is found before play, not after it.
  std::string probe = *file + ".tmpXXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "bladewood: %s %s cannot be created: %s\n", option, file->c_str(), std::strerror(errno));
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool CanWriteOutputs(const CommandLine& line, const fs::path& contentDir) {
  std::vector<std::pair<fs::path, std::string>> kept = {
      {game::SaveSystem::GetSavePath(), "the save"},
      {engine::AppInfo::PersistentDataPath() / engine::Preferences::FILE_NAME, "the preferences"},
  };
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(contentDir, error)) kept.emplace_back(entry.path(), "a data file");
  if (line.replay) kept.emplace_back(*line.replay, "the recording being replayed");
  if (!CanWriteOutput(line.record, "--record", kept)) return false;
  if (line.record) kept.emplace_back(*line.record, "the recording it writes");
  const bool reportToFile = line.report && *line.report != CommandLine::STANDARD_OUTPUT;
  if (reportToFile && !CanWriteOutput(line.report, "--report", kept)) return false;
  if (reportToFile) kept.emplace_back(*line.report, "the report it writes");
  if (!CanWriteOutput(line.dumpUi, "--dump-ui", kept)) return false;
  if (line.dumpUi) kept.emplace_back(*line.dumpUi, "the screen dump it writes");
  return CanWriteOutput(line.screenshot, "--screenshot", kept);
}

// The window on the display there is: nullptr (with the reason in `why`) when it cannot open.
std::unique_ptr<WindowFrontEnd> OpenWindow(const CommandLine& line, const Content& content, std::string& why) {
  WindowFrontEnd::Options options;
  options.width = line.windowWidth;
  options.height = line.windowHeight;
  options.icon = IconPainter::Paint(content.sprites, WINDOW_ICON_SIZE);
  if (line.screenshot) {
    // A screenshot is the same picture every time: fixed frames, drawn as fast as they come.
    options.screenshot = line.screenshot;
    options.screenshotFrame = line.frames;
    options.fixedStep = true;
    options.vsync = false;
    // Only a session that a person ends by closing the window shows every frame.
    options.drawOnlyTheShot = line.frames || line.autoplay || line.replay;
  }
  auto window = std::make_unique<WindowFrontEnd>();
  if (!window->Open(options, why)) return nullptr;
  return window;
}

// The authored data a report names, by its digest; unknown (and said) when a file of it cannot be read.
std::optional<std::string> ContentSha256(const fs::path& contentDir) {
  std::string error;
  std::optional<std::string> digest = engine::FolderDigest::Sha256(contentDir, &error);
  if (!digest) std::fprintf(stderr, "bladewood: the report cannot name the data by its digest: %s\n", error.c_str());
  return digest;
}

int Play(std::unique_ptr<ProgramRun> run, const fs::path& contentDir, const ProgramPlatform& platform) {
  const CommandLine& line = run->line;
  const Content& content = *run->content;
  const Recording* replay = run->replay ? &*run->replay : nullptr;
  // Without --headless the game needs its window: one that does not open on the display there is
  // is an error, never a reason to play elsewhere. Only where no display exists at all does the bot
  // play headless, so that `make run` works anywhere.
  const bool noDisplay = !line.headless && !WindowFrontEnd::DisplayAvailable();
  if (!line.headless && !noDisplay) {
    std::string why;
    run->window = OpenWindow(line, content, why);
    if (!run->window) {
      std::fprintf(stderr, "bladewood: the window cannot open: %s; nothing was played (--headless plays without it)\n",
                   why.c_str());
      return EXIT_FAILURE;
    }
  }
  if (noDisplay && line.screenshot) {
    std::fprintf(stderr, "bladewood: --screenshot needs the window: no display found\n");
    return EXIT_FAILURE;
  }
  // A replay, and the bot that plays where no display is, play on a scratch copy of the save.
  if ((replay || noDisplay) && !run->scratch.Make()) {
    std::fprintf(stderr, "bladewood: no scratch copy of the save can be made for the %s; nothing was played\n",
                 replay ? "replay" : "headless bot");
    return EXIT_FAILURE;
  }
  if (noDisplay) {
    std::fprintf(stderr, "bladewood: no display found; %s headless, on a scratch copy of the save (the save in %s "
                 "is left as it is; --headless --autoplay plays into it).\n",
                 replay ? "replaying" : line.autoplay ? "the bot plays" : "the bot plays one run",
                 run->scratch.User().c_str());
  }
  if (run->window && platform.windowOpened) platform.windowOpened(*run->window);
  // The one loop of every front end: the window shows each frame from inside it.
  CommandLineSession& session = run->session.emplace(line, content, replay, run->window.get(),
                                                     line.report ? ContentSha256(contentDir) : std::nullopt);
  if (platform.runSession) return platform.runSession(std::move(run));
  if (session.Start()) {
    while (session.Frame()) {
    }
  }
  return session.Finish();
}
}  // namespace

// The authored data beside the program, so that an installed or moved program finds its own:
// <bin>/../share/bladewood (installed), <bin>/data (unpacked). Only a program inside the build
// tree it was built in falls back to the source tree's data/: an installed one never reads a
// source tree that happens to lie where it was built (its help says so).
fs::path DefaultContentDir() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return BLADEWOOD_CONTENT_DIR;
  const fs::path folder = program.parent_path();
  const fs::path installed = (folder / ".." / BLADEWOOD_INSTALL_DATADIR / "bladewood").lexically_normal();
  for (const fs::path& candidate : {installed, folder / "data"}) {
    if (fs::is_regular_file(candidate / CatalogueLoader::CATALOGUE_FILENAME, error)) return candidate.lexically_normal();
  }
  const fs::path buildTree = fs::path(BLADEWOOD_BUILD_DIR).lexically_normal();
  const fs::path relative = program.lexically_normal().lexically_relative(buildTree);
  const bool inBuildTree = !relative.empty() && *relative.begin() != "..";
  // Outside its build tree the error names the folder an installed program reads.
  return inBuildTree ? fs::path(BLADEWOOD_CONTENT_DIR) : installed;
}

int RunProgram(int argc, char** argv) { return RunProgram(argc, argv, DefaultContentDir()); }

int RunProgram(int argc, char** argv, const fs::path& defaultContentDir) {
  return RunProgram(argc, argv, defaultContentDir, ProgramPlatform{});
}

int RunProgram(int argc, char** argv, const fs::path& defaultContentDir, const ProgramPlatform& platform) {
  // Everything the game holds until its end, on the heap: a platform may keep it past main.
  auto run = std::make_unique<ProgramRun>();
  run->line = CommandLine::Parse(argc, argv);
  const CommandLine& line = run->line;
  if (line.outcome == CommandLine::Outcome::EXIT_SUCCESS_NOW) {
    std::fputs(line.message.c_str(), stdout);
    return EXIT_SUCCESS;
  }
  if (line.outcome == CommandLine::Outcome::EXIT_FAILURE_NOW) {
    std::fprintf(stderr, "%s\n", line.message.c_str());
    return CommandLine::EXIT_USAGE;
  }
  // The screens' number and date forms: set once, before any scene object exists.
  engine::Culture::SetCurrent(line.culture.value_or(engine::Culture::FromEnvironment()));
  const fs::path contentDir = line.contentDir ? fs::path(*line.contentDir) : defaultContentDir;
  if (line.command == CommandLine::Command::CHECK) return CheckContent(contentDir, line.overrides);

  // Everything that can be refused is checked before the save is touched.
  std::optional<Recording>& replay = run->replay;
  if (line.replay) {
    try {
      replay = Recording::Read(*line.replay);
    } catch (const engine::DataError& error) {
      std::fprintf(stderr, "bladewood: the recording cannot be replayed: %s\n", error.what());
      return EXIT_FAILURE;
    }
  }
  // Showing the save needs no data: it stays possible when the data files are broken.
  std::optional<Content>& content = run->content;
  if (line.command != CommandLine::Command::SAVE_SHOW) {
    // A replay's taps were made on the data as its recording's values set it.
    content = LoadContent(contentDir, replay ? replay->overrides : line.overrides);
    if (!content) return EXIT_FAILURE;
  }

  engine::AppInfo::SetPlatformDataFolder(&engine::SdlDataFolder::For);
  engine::AppInfo::SetProduct("Bladewood", BLADEWOOD_VERSION);
  if (line.dataDir) engine::AppInfo::SetPersistentDataPath(*line.dataDir);
  if (line.command == CommandLine::Command::SAVE_SHOW) return ShowSave();
  if (line.command == CommandLine::Command::PLAY && !CanWriteOutputs(line, contentDir)) return EXIT_FAILURE;

  // One program at a time on a data folder: a second one would write over the first one's progress.
  const fs::path dataFolder = engine::AppInfo::PersistentDataPath();
  std::error_code folderError;
  fs::create_directories(dataFolder, folderError);
  std::string lockError;
  run->lock = engine::FolderLock::Take(dataFolder, &lockError);
  if (!run->lock) {
    std::fprintf(stderr, "bladewood: the data folder %s %s; nothing was changed\n", dataFolder.c_str(),
                 lockError.c_str());
    return EXIT_FAILURE;
  }
  // With the lock held no other instance writes here: what earlier writes left half-made goes.
  for (const char* name : {game::SaveSystem::SAVE_FILENAME, engine::Preferences::FILE_NAME}) {
    for (const fs::path& stale : engine::AtomicFile::RemoveStale(dataFolder / name, STALE_TEMPORARY_AGE)) {
      engine::Log::Info("removed " + stale.string() + ", left by an interrupted save");
    }
  }
  if (line.command == CommandLine::Command::SAVE_RESET) {
    return ResetSave(content->catalogue, content->settings.compressedSave);
  }
  // A save that may not be read is no damaged save: it is neither set aside nor replaced.
  // Only asked, not read: the scene reads it, and logs what it finds there once.
  if (const std::optional<std::string> refused = game::SaveSystem::RefusalReason()) {
    std::fprintf(stderr, "bladewood: the save cannot be read: %s; it is left as it is and nothing was played\n",
                 refused->c_str());
    return EXIT_FAILURE;
  }
  return Play(std::move(run), contentDir, platform);
}

}  // namespace app
