#pragma once
// What a game under way holds from its first frame to its last: the command line, the recording it
// replays, the authored content, the data folder's lock, the scratch copy of the save, the window, and
// the session that plays on all of them. RunProgram fills it as it checks the command line and hands
// it whole to the platform's front end, which runs the session and then lets it go: the members go in
// the reverse order of their declaration, the session first, the command line last. It lives on the
// heap, so that a front end that runs one frame per display callback (the browser's, app/web) keeps
// it after main has returned.
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/CommandLineSession.h"
#include "app/ScratchDataFolder.h"
#include "app/autoplay/Recording.h"
#include "app/content/Content.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/device/FolderLock.h"

namespace app {

struct ProgramRun {
  CommandLine line;
  std::optional<Recording> replay;
  std::optional<Content> content;  // none for `save show`, which needs no data
  std::unique_ptr<engine::FolderLock> lock;
  std::unique_ptr<WindowFrontEnd> window;  // none when headless
  ScratchDataFolder scratch;  // made for a replay and for the bot where no display is
  std::optional<CommandLineSession> session;
};

}  // namespace app
